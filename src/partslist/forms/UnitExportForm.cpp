#include "partslist/forms/UnitExportForm.h"

#include "platform/forms/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct LinkLanguage
{
    const char *text;
    const char *path;
};

const LinkLanguage kLanguages[TExportForm::kLinkLanguages] = {
    {"BG \u2013 \u0431\u044a\u043b\u0433\u0430\u0440\u0438\u043d", "bg/bg"},
    {"CS \u2013 Ce\u0161tina", "cz/cs"},
    {"DE \u2013 Deutsch", "de/de"},
    {"EN \u2013 English GB", "gb/en"},
    {"EN \u2013 English US", "us/en"},
    {"ES \u2013 Espa\u00f1ol", "es/es"},
    {"FR \u2013 Fran\u00e7ais", "fr/fr"},
    {"HR \u2013 Hrvatski", "hr/hr"},
    {"HU \u2013 Magyar", "hu/hu"},
    {"IT \u2013 Italiano", "it/it"},
    {"JP \u2013 \u65e5\u672c\u8a9e", "jp/ja"},
    {"KO \u2013 \ud55c\uad6d\uc5b4", "kr/ko"},
    {"LT \u2013 Lietuvi\u0161kai", "lt/lt"},
    {"LV \u2013 Latvie\u0161u", "lv/lv"},
    {"NL \u2013 Nederlands", "nl/nl"},
    {"PL \u2013 Polski", "pl/pl"},
    {"PT \u2013 Portugu\u00eas", "pt/pt"},
    {"RO \u2013 Rom\u00e2n\u00e3", "ro/ro"},
    {"RU \u2013 \u0420\u0443\u0441\u0441\u043a\u0438\u0439", "ru/ru"},
    {"SK \u2013 Slovensky", "sk/sk"},
    {"SL \u2013 Sloven\u0161\u010dina", "si/sl"},
    {"TR \u2013 T\u00fcrk\u00e7e", "tr/tr"},
    {"ZH \u2013 \u7b80\u4f53\u4e2d\u6587 CN", "cn/zh"},
    {"ZH \u2013 \u7e41\u9ad4\u4e2d\u6587 TW", "tw/zh"},
};

} // namespace

QString TExportForm::LinkLanguageText(int index)
{
    if (index < 0 || index >= kLinkLanguages)
        return QString();
    return QString::fromUtf8(kLanguages[index].text) + u'\t';
}

QString TExportForm::LinkLanguagePath(int index)
{
    if (index < 0 || index >= kLinkLanguages)
        return QString();
    return QString::fromLatin1(kLanguages[index].path);
}

TExportForm::TExportForm(QWidget *parent) : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("ExportForm"));
    resize(604, 653);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    const auto box = [this](QBoxLayout *to, const char *name, const QString &caption = {}) {
        auto *b = NewNamed<QCheckBox>(this, name);
        b->setText(caption);
        b->setAccessibleName(caption.isEmpty() ? QString::fromLatin1(name) : caption);
        to->addWidget(b);
        return b;
    };
    CB_Photo_BIG = box(left, "CB_Photo_BIG");
    CB_Photo_SMALL = box(left, "CB_Photo_SMALL");
    CB_Symbol = box(left, "CB_Symbol");
    CB_AsLinks = box(left, "CB_AsLinks");
    CBExport = NewNamed<QListWidget>(this, "CBExport");
    CBExport->setAccessibleName(QStringLiteral("CBExport"));
    left->addWidget(CBExport, 1);
    CB_QuickData = box(left, "CB_QuickData");
    CB_QuickData_SingleCell = box(left, "CB_QuickData_SingleCell");
    CBQRCodeTypeWanted = box(left, "CBQRCodeTypeWanted");
    CBQRCodePartNoWanted = box(left, "CBQRCodePartNoWanted");
    CBMultiLine = box(left, "CBMultiLine", QStringLiteral("Multi Line Text"));

    CBExportLinks = NewNamed<QListWidget>(this, "CBExportLinks");
    CBExportLinks->setAccessibleName(QStringLiteral("CBExportLinks"));
    right->addWidget(CBExportLinks, 1);
    CBQRCodeLinksWanted = box(right, "CBQRCodeLinksWanted");
    LabelAddLangauge = NewNamed<QLabel>(this, "LabelAddLangauge");
    right->addWidget(LabelAddLangauge);
    auto *languages = new QGridLayout;
    right->addLayout(languages);
    QStringList items;
    for (int i = 0; i < kLinkLanguages; ++i)
        items.append(LinkLanguageText(i));
    for (int i = 1; i <= 4; ++i) {
        const QByteArray check = "CBAddLinkLanguage" + QByteArray::number(i);
        const QByteArray list = "AddLinkLanguage" + QByteArray::number(i);
        CBAddLinkLanguage[i] = NewNamed<QCheckBox>(this, check.constData());
        CBAddLinkLanguage[i]->setAccessibleName(QString::fromLatin1(check));
        AddLinkLanguage[i] = NewNamed<QComboBox>(this, list.constData());
        AddLinkLanguage[i]->setAccessibleName(QString::fromLatin1(list));
        AddLinkLanguage[i]->addItems(items);
        AddLinkLanguage[i]->setEnabled(false);
        languages->addWidget(CBAddLinkLanguage[i], i - 1, 0);
        languages->addWidget(AddLinkLanguage[i], i - 1, 1, 1, 1);
        connect(CBAddLinkLanguage[i], &QCheckBox::toggled, this,
                [this] { CBAddLinkLanguageClick(); });
    }
    LB_LangQuobel = NewNamed<QListWidget>(this, "LB_LangQuobel");
    for (int i = 0; i < kLinkLanguages; ++i)
        LB_LangQuobel->addItem(LinkLanguagePath(i));
    LB_LangQuobel->hide();
    CBTypeLink = box(right, "CBTypeLink");
    CBWithTableHeader = box(right, "CBWithTableHeader");
    CBWithLineNumbers = box(right, "CBWithLineNumbers");
    CB_ColourCodes = box(right, "CB_ColourCodes", QStringLiteral("  Colors"));
    CBBasketLink = box(right, "CBBasketLink");
    ButtonExportOK = NewNamed<QPushButton>(this, "ButtonExportOK");
    ButtonExportOK->setText(QStringLiteral("OK"));
    right->addWidget(ButtonExportOK);
    connect(ButtonExportOK, &QPushButton::clicked, this, [this] { done(1); });

    connect(CB_QuickData, &QCheckBox::toggled, this, [this] { CB_QuickDataClick(); });
    connect(CB_QuickData_SingleCell, &QCheckBox::toggled, this,
            [this] { CB_QuickData_SingleCellClick(); });
}

void TExportForm::CBAddLinkLanguageClick()
{
    for (int i = 1; i <= 4; ++i)
        AddLinkLanguage[i]->setEnabled(CBAddLinkLanguage[i]->isChecked());
}

void TExportForm::CB_QuickDataClick()
{
    if (CB_QuickData->isChecked())
        CB_QuickData_SingleCell->setChecked(false);
}

void TExportForm::CB_QuickData_SingleCellClick()
{
    if (CB_QuickData_SingleCell->isChecked())
        CB_QuickData->setChecked(false);
}
