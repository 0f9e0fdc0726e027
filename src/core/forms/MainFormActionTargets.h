#pragma once

#include "core/QuickActions.h"

class TMainForm;

// The main window's side of the quick actions: each operation is the window's handler of
// that name, or the click of the component that carries it while the handler belongs to
// a concern still to come (the component is then found by its name, and nothing happens
// when it does not exist).
class TMainFormActionTargets : public QuickActions::ITargets
{
public:
    explicit TMainFormActionTargets(TMainForm &form) : m_form(form) {}
    void Run(const QuickActions::Step &step) override;

private:
    TMainForm &m_form;
};
