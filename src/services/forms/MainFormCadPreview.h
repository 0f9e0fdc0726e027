#pragma once

#include "core/SettingsCatalogue.h"
#include "core/forms/SettingTargets.h"

#include <memory>

class QToolButton;
class TFormCADPreview;
class TMainForm;

// The main window's CAD-preview button and the preview window it opens: made at the first
// press from the stored place, size and docking, then shown and hidden by the button.
class TMainFormCadPreview
{
public:
    explicit TMainFormCadPreview(TMainForm &form);
    ~TMainFormCadPreview();
    TMainFormCadPreview(const TMainFormCadPreview &) = delete;
    TMainFormCadPreview &operator=(const TMainFormCadPreview &) = delete;

    // The button at the article panel's edge (the panel made first).
    void CreateComponents();
    void ButtonCADPreviewClick();
    // Where the close finds the window's place, size and docking (while the window exists).
    SettingAccess SettingTarget(const SettingsCatalogue::Entry &entry);

    TFormCADPreview *Window() const { return m_window.get(); }
    QToolButton *ButtonCADPreview = nullptr;

private:
    void CreateWindow();

    TMainForm &m_form;
    std::unique_ptr<TFormCADPreview> m_window;
};
