// The search-key dialog's write-back into a customer file: a key line set, a part number
// added to and taken from a filter, an information text set; each edit lands in its section.
// Input: the file, a NUL byte, then the part number and the texts separated by NUL bytes.
#include "FuzzSupport.h"
#include "platform/TextLinesFile.h"
#include "productinfo/CustomerFileEdits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Split(Fuzz::Bytes(data, size), '\0', 4);
    TTextLinesFile file = TTextLinesFile::FromData(parts[0]);
    // Values as the dialog's one-line fields give them.
    const auto field = [&](int i) {
        QString text = i < parts.size() ? QString::fromUtf8(parts[i]) : QString();
        text.remove(u'\r');
        text.remove(u'\n');
        return text;
    };
    const QString partNo = field(1).trimmed();
    if (partNo.isEmpty() || partNo.contains(u'=') || partNo.startsWith(u'['))
        return 0;
    QStringList lines = file.Lines;
    CustomerFileEdits::SetSearchKeyLine(lines, partNo, partNo + u'=' + field(2));
    CustomerFileEdits::SetFilterMembership(lines, partNo, true);
    const auto filter = CustomerFileEdits::FindSection(lines, QStringLiteral("PartNumbers"));
    Fuzz::Check(filter.has_value(), "the filter section is there");
    Fuzz::Check(lines.mid(filter->Header + 1, filter->End - filter->Header - 1).contains(partNo),
                "the part number is in its section");
    CustomerFileEdits::SetFilterMembership(lines, partNo, false);
    const auto after = CustomerFileEdits::FindSection(lines, QStringLiteral("PartNumbers"));
    Fuzz::Check(!lines.mid(after->Header + 1, after->End - after->Header - 1).contains(partNo),
                "the part number has left its section");
    CustomerFileEdits::SetInfoText(lines, partNo, field(3));
    const auto info =
        CustomerFileEdits::FindSection(lines, QStringLiteral("Additional_Information"));
    Fuzz::Check(info.has_value() && lines.mid(info->Header + 1, info->End - info->Header - 1)
                                        .contains(partNo + u'=' + field(3)),
                "the text is in its section");
    file.Lines = lines;
    Fuzz::Check(TTextLinesFile::FromData(file.Data()).Lines.size() >= lines.size() - 1,
                "the edited file reads back");
    return 0;
}
