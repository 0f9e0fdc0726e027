#pragma once

#include <QObject>
#include <QString>
#include <memory>

class IBrowserConfigurator;
class TMainForm;

// The configurator actions of the main window: the offline switch, the configuration check,
// the configurators (offline component or web configurator) and the configuration's
// datasheet and overview.
class TConfiguratorCalls : public QObject
{
public:
    explicit TConfiguratorCalls(TMainForm &form);
    ~TConfiguratorCalls() override;

    void CreateConfiguratorComponents();
    bool OfflineConfiguratorDown() const;
    void BtnOfflineClick();
    void BtnCheckConfigurationClick();
    void CheckConfigurationConsistency();
    void BtnConfigureClick();
    // The datasheet (sender's "Tag" 0) or the overview (1) of the configuration as a PDF.
    void GetConfigOverviewClick(QObject *Sender);
    void SetConfigureButtonState(int State);
    void LayoutConfigureButtons();
    // The next offline call XML into FOfflineCallXml, built on PrevCallXml (the template when
    // empty) with the selected language's country and language.
    void BuildOfflineConfiguratorCallXml(const QString &PrevCallXml, const QString &HeadMatNo,
                                         const QString &OrderCode01, const QString &OrderCode02);

    // The last offline call XML, indented: every offline call builds on it, so what the
    // offline builder does not set carries over. Empty at start, never saved.
    QString FOfflineCallXml;
    // The web configurator in the embedded browser (tests put a stand-in in place).
    std::shared_ptr<IBrowserConfigurator> FBrowserConfigurator;

private:
    TMainForm &m_form;
};
