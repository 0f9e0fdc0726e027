// The part-data manager's comparison of two articles, which the article panel, the
// alternatives and the parts list start, and the notes that go with it.
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "platform/ProgramLauncher.h"
#include "productinfo/PanelCadActions.h"

namespace {

void showMessage(QWidget *parent, const PanelCad::TMessage &message)
{
    MessageDialogs::Show(parent,
                         message.icon == PanelCad::TMessage::Icon::Warning
                             ? MessageDialogs::Kind::Warning
                             : MessageDialogs::Kind::Information,
                         message.Caption, message.Text);
}

class TWindowToolMessages : public PanelCad::IToolMessages
{
public:
    explicit TWindowToolMessages(QWidget *parent) : m_parent(parent) {}
    void ShowMessage(const PanelCad::TMessage &message) override { showMessage(m_parent, message); }

private:
    QWidget *m_parent;
};

} // namespace

void TMainForm::RunCADCompare(const QString &partNoA, const QString &partNoB)
{
    if (!FProgramLauncher)
        FProgramLauncher = std::make_shared<TDetachedProgramLauncher>();
    TWindowToolMessages messages(this);
    PanelCad::RunCADCompare(*FProgramLauncher, messages, FCadAssistantPath, FCadCompareScript,
                            partNoA, partNoB);
}

void TMainForm::ShowCompareConfigurableHint()
{
    showMessage(this, PanelCad::ConfigurableHintMessage());
}

void TMainForm::ShowEditStrokeHint(const QString &typeCode)
{
    showMessage(this, PanelCad::StrokeHintMessage(typeCode));
}
