/*
 * Holds the table of product families and builds their type codes. families() gives each family a
 * shape, and makeTypeParts turns that shape into a code split into fields, drawing the values from
 * fixed lists. buildArticles then either joins the fields into an ordinary code or passes them to
 * makeTemplate, which puts a gap where the stroke stood. The generator is shared across the calls,
 * so a changed list, an extra draw or a different order of draws alters the codes that follow. The
 * lists also limit how many different codes a family can have, and its share of the articles has
 * to fit that limit.
 */
#include "Families.h"

#include <initializer_list>

namespace {

using L = std::initializer_list<const char *>;

// The list must not be empty, and a text that stands in it twice is drawn twice as often. The
// returned pointer is to a string literal and stays valid after the list itself is gone.
const char *one(Rng &rng, L options)
{
    return options.begin()[rng.below(static_cast<int>(options.size()))];
}

// Up to `max` options of the list, kept in list order so that no two codes differ only in
// the order of their options.
void addOptions(std::vector<std::string> &fields, Rng &rng, L options, int max)
{
    // Zero options is a normal result and adds no field. With a list of N3, S2 and K2, a draw of
    // K2 and N3 is still written as N3-K2. The list must have at least max entries, because the
    // sample takes each option at most once.
    const int n = rng.range(0, max);
    if (n == 0)
        return;
    const std::vector<int> chosen = rng.sample(static_cast<int>(options.size()), n);
    for (int i : chosen)
        fields.emplace_back(options.begin()[i]);
}

// An empty text means that the position is left out, so the code shows no double separator. Lists
// with two empty texts leave it out more often: with "", "", "S1", "F2" about half of the codes
// lack it. Where two such calls follow each other in makeTypeParts, their lists have no value in
// common, so the finished code still tells which one was drawn.
void addIf(std::vector<std::string> &fields, const char *value)
{
    if (*value)
        fields.emplace_back(value);
}

// These bores serve cylinders as well as their mountings and wear parts. buildAccessories compares
// field 1 as text, so the shared list is what lets a 32 cylinder find accessories for 32.
const L kBores = {"12", "16", "20", "25", "32", "40", "50", "63", "80", "100", "125"};
const L kMiniBores = {"6", "8", "10", "12", "16", "20", "25"};
const L kStrokes = {"10",  "20",  "25",  "30",  "40",  "50",  "60",  "75",  "80", "100",
                    "125", "150", "160", "200", "250", "300", "320", "400", "500"};
// "G1/8" and "1/8" are different values here. The slash is part of the field and does not separate
// anything.
const L kThreads = {"M3",   "M5",   "M7",   "G1/8", "G1/4", "G3/8",
                    "G1/2", "R1/8", "R1/4", "R3/8", "1/8",  "1/4"};

} // namespace

// Fields KZB, 32, 100 and PPV with a dash as separator become KZB-32-100-PPV. An empty field would
// still get its separators, so absent options have to be left out of the fields beforehand.
std::string TypeParts::join() const
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += sep;
        out += fields[i];
    }
    return out;
}

// Field 0 is the code and field 1 the value by which buildArticles groups pictures and
// buildAccessories matches sizes, so changing which value comes first in a shape also changes
// those. p.stroke holds the index of the length field for shapes that have one; only these can
// become templates. Shapes that leave it alone must not get an X weight.
TypeParts makeTypeParts(const Family &family, const std::string &code, Rng &rng)
{
    TypeParts p;
    auto &f = p.fields;
    f.push_back(code);
    switch (family.shape) {
    case Shape::Cylinder:
    case Shape::MiniCylinder:
        f.emplace_back(one(rng, family.shape == Shape::Cylinder ? kBores : kMiniBores));
        // Set before the field is added: code and bore are fields 0 and 1, so the stroke lands at
        // 2. The value drawn after it is always there, so a template from this shape never lacks
        // its tail.
        p.stroke = 2;
        f.emplace_back(one(rng, kStrokes));
        f.emplace_back(one(rng, {"P", "PA", "PPA", "PPV", "A"}));
        // Ten options give 1 empty set, 10 single ones and 45 pairs, so there are 56 endings for
        // each of the 11 x 19 x 5 = 1045 basic cylinder codes.
        addOptions(f, rng, {"N3", "S2", "K2", "K8", "Q", "TR", "S6", "C", "L", "R3"}, 2);
        break;
    case Shape::CylinderVariant:
        // The variant comes first here, so pictures and accessories go by EL or KP and not by the
        // bore, and the stroke moves to index 3. The options may be empty; the stroke is then the
        // last field, and buildArticles rejects the draw for a blank or ellipsis template.
        f.emplace_back(one(rng, {"EL", "KP", "HD", "FX", "TW"}));
        f.emplace_back(one(rng, kMiniBores));
        p.stroke = 3;
        f.emplace_back(one(rng, kStrokes));
        addOptions(f, rng, {"A", "P", "S", "I", "KF", "Q"}, 2);
        break;
    case Shape::Slide:
        f.emplace_back(one(rng, kMiniBores));
        p.stroke = 2;
        f.emplace_back(one(rng, {"10", "20", "30", "40", "50", "80", "100", "150"}));
        addOptions(f, rng, {"A", "KF", "GF", "P", "S2", "Y3"}, 2);
        break;
    case Shape::Swivel:
        f.emplace_back(one(rng, {"6", "8", "10", "12", "16", "20", "25", "32", "40", "50", "63"}));
        f.emplace_back(one(rng, {"90", "180", "270"}));
        f.emplace_back(one(rng, {"P", "A", "PPV"}));
        addOptions(f, rng, {"FW", "S", "H", "E", "Y5"}, 2);
        break;
    case Shape::Axis:
        // Two required fields follow the stroke, so a gap at index 2 has its tail, as in EAX-25-
        // -10P-KF.
        f.emplace_back(one(rng, {"15", "25", "32", "40", "50", "63", "80"}));
        p.stroke = 2;
        f.emplace_back(one(rng, {"100", "200", "300", "400", "500", "600", "800", "1000", "1200",
                                 "1500", "2000", "2500", "3000"}));
        f.emplace_back(one(rng, {"8P", "10P", "12P", "16P", "20P"}));
        f.emplace_back(one(rng, {"ZR", "ZL", "KF", "GV", "GK"}));
        addIf(f, one(rng, {"", "", "H1", "S1", "E2"}));
        break;
    case Shape::Motor:
        f.emplace_back(one(rng, {"40", "60", "80", "100", "120"}));
        f.emplace_back(one(rng, {"0.1", "0.2", "0.4", "0.75", "1.0", "1.5", "2.2"}));
        f.emplace_back(one(rng, {"S", "B"}));
        f.emplace_back(one(rng, {"G", "A", "C", "R"}));
        addIf(f, one(rng, {"", "E", "EX"}));
        break;
    case Shape::Controller:
        // Motor controllers, control units and I/O modules all use this shape. Their codes are
        // kept apart by field 0 alone, so each family has its own 1080 possible codes.
        f.emplace_back(one(rng, {"E", "M", "C", "S"}));
        f.emplace_back(one(rng, {"24", "48", "230"}));
        f.emplace_back(one(rng, {"ETH", "CAN", "PN", "EC", "IO", "EIP"}));
        f.emplace_back(one(rng, {"C1", "C2", "C3", "A", "B"}));
        addIf(f, one(rng, {"", "", "S1", "F2"}));
        break;
    case Shape::Handling:
        f.emplace_back(one(rng, {"1D", "2D", "3D", "XZ", "YZ"}));
        f.emplace_back(one(rng, {"100", "200", "300", "400", "500", "600", "800", "1000"}));
        f.emplace_back(one(rng, {"50", "100", "150", "200", "300", "400", "500"}));
        f.emplace_back(one(rng, {"K", "P", "S"}));
        break;
    case Shape::Gripper:
        f.emplace_back(one(rng, {"6", "10", "16", "20", "25", "32", "40", "50", "63", "80"}));
        f.emplace_back(one(rng, {"A", "B", "C", "D"}));
        // The only shape here with up to three options: 1 + 6 + 15 + 20 = 42 sets.
        addOptions(f, rng, {"S", "G", "T", "F", "R", "H2"}, 3);
        break;
    case Shape::VacuumGenerator:
        f.emplace_back(one(rng, {"05", "07", "10", "14", "20", "30"}));
        f.emplace_back(one(rng, {"H", "L", "M"}));
        f.emplace_back(one(rng, {"T", "B", "O", "I"}));
        f.emplace_back(one(rng, {"PQ", "PI", "M5", "G18", "Q6"}));
        addIf(f, one(rng, {"", "", "ER", "SA"}));
        break;
    case Shape::Cup:
        f.emplace_back(one(rng, {"1.5", "2.5", "3.5", "5", "8", "10", "15", "20", "25", "30", "40",
                                 "50", "60", "80", "100", "150"}));
        // This optional field stands in the middle, so NBR is field 2 in VCS-20-NBR and field 3 in
        // VCS-20-B-NBR. Code that reads fields by position has to allow for that.
        addIf(f, one(rng, {"", "B", "F", "O", "E", "S"}));
        f.emplace_back(one(rng, {"N", "SI", "PU", "NBR", "FPM", "ESD"}));
        addIf(f, one(rng, {"", "ST", "M5", "G18", "D"}));
        break;
    case Shape::CupHolder:
        f.emplace_back(one(rng, {"M5", "M6", "M10", "G1/8", "G1/4"}));
        f.emplace_back(one(rng, {"0", "10", "20", "40", "60"}));
        addOptions(f, rng, {"F", "S", "H", "D", "K"}, 2);
        break;
    case Shape::Valve:
        f.emplace_back(one(rng, {"L10", "L14", "L18", "L22"}));
        f.emplace_back(one(rng, {"M52", "M32", "B52", "P53C", "P53E", "P53U", "T32C", "T32U"}));
        f.emplace_back(one(rng, {"ST", "MT", "AT", "RT", "MH"}));
        f.emplace_back(one(rng, {"M5", "M7", "Q4", "Q6", "Q8", "G18", "G14"}));
        // Two of the six entries are empty, so about a third of the valves have no last field. For
        // variety they count as one value, which makes 4 x 8 x 5 x 7 x 5 = 5600 codes.
        addIf(f, one(rng, {"1R3", "1R8", "2R1", "1T1", "", ""}));
        break;
    case Shape::CompactValve:
        f.emplace_back(one(rng, {"6", "8", "10", "12"}));
        f.emplace_back(one(rng, {"M32", "M52", "B52", "P53"}));
        f.emplace_back(one(rng, {"ST", "AT", "MT"}));
        f.emplace_back(one(rng, {"Q4", "Q6", "M5", "M7"}));
        f.emplace_back(one(rng, {"24DC", "12DC", "230AC"}));
        addIf(f, one(rng, {"", "", "H", "LED"}));
        break;
    case Shape::ManualValve:
        f.emplace_back(one(rng, {"3", "5", "3/2", "5/2", "5/3"}));
        f.emplace_back(one(rng, {"M5", "1/8", "1/4", "G1/8", "G1/4", "G3/8"}));
        f.emplace_back(one(rng, {"HL", "PB", "RB", "TG", "FT", "KS"}));
        addIf(f, one(rng, {"", "RT", "GN", "SW", "GE"}));
        break;
    case Shape::FlowControl:
        f.emplace_back(one(rng, {"M3", "M5", "G1/8", "G1/4", "G3/8", "G1/2"}));
        f.emplace_back(one(rng, {"QS3", "QS4", "QS6", "QS8", "QS10", "QS12"}));
        f.emplace_back(one(rng, {"A", "B", "D", "U"}));
        addIf(f, one(rng, {"", "SA", "L", "K"}));
        addIf(f, one(rng, {"", "F", "V"}));
        break;
    case Shape::Coil:
        f.emplace_back(one(rng, {"12DC", "24DC", "48DC", "110AC", "230AC"}));
        f.emplace_back(one(rng, {"M8", "M12", "EX", "DIN", "C"}));
        f.emplace_back(one(rng, {"1.5W", "2.5W", "4.5W", "8W"}));
        addIf(f, one(rng, {"", "P", "LED", "T"}));
        break;
    case Shape::Socket:
        f.emplace_back(one(rng, {"M8", "M12", "DIN", "C"}));
        f.emplace_back(one(rng, {"2", "3", "4", "5"}));
        addIf(f, one(rng, {"0,5", "2,5", "5,0", "10,0", ""}));
        addIf(f, one(rng, {"LED", "", "PUR", "Z"}));
        break;
    case Shape::SubBase:
        f.emplace_back(one(rng, {"L10", "L14", "L18", "L22"}));
        f.emplace_back(one(rng, {"G1/8", "G1/4", "G3/8", "M5", "M7"}));
        f.emplace_back(one(rng, {"1", "2", "4", "6", "8", "10", "12"}));
        addIf(f, one(rng, {"", "E", "S", "V"}));
        break;
    case Shape::Terminal:
        f.emplace_back(one(rng, {"10", "12", "18", "20", "26"}));
        f.emplace_back(one(rng, {"4", "6", "8", "10", "12", "16", "24", "32"}));
        f.emplace_back(one(rng, {"PN", "EC", "EIP", "IO", "MP", "CO"}));
        addOptions(f, rng, {"S", "K", "H", "R", "T", "Z"}, 2);
        break;
    case Shape::CoverPlate:
        f.emplace_back(one(rng, {"10", "12", "18", "20", "26"}));
        // Only 5 x 5 x 6 = 150 codes are possible, which suits a small weight; beyond that
        // buildArticles would have to add suffixes.
        f.emplace_back(one(rng, {"CP", "BP", "EP", "SP", "ZP"}));
        addIf(f, one(rng, {"", "S", "E", "V", "2", "4"}));
        break;
    case Shape::Sensor:
        f.emplace_back(one(rng, {"8M", "8S", "10", "T", "C", "Z", "H"}));
        f.emplace_back(one(rng, {"PS", "NS", "PO", "NO"}));
        f.emplace_back(one(rng, {"K", "0,3", "2,5", "5,0", "10,0"}));
        f.emplace_back(one(rng, {"LED", "M8", "M12", "M8D"}));
        addIf(f, one(rng, {"", "", "EX", "HT"}));
        addIf(f, one(rng, {"", "", "S", "W"}));
        break;
    case Shape::ReedSwitch:
        // Older designations use blanks as separators.
        p.sep = ' ';
        // Gives codes such as SRV 10 NO 0,3 A. With a blank as separator, the blank gaps of
        // makeTemplate would be hard to tell from it, but no stroke is set here, so this shape
        // yields no templates.
        f.emplace_back(one(rng, {"10", "16", "20", "25", "32", "40", "50", "63"}));
        f.emplace_back(one(rng, {"NO", "NC", "CO"}));
        f.emplace_back(one(rng, {"0,3", "2,5", "5,0", "10,0"}));
        f.emplace_back(one(rng, {"A", "B", "C", "D", "E"}));
        addIf(f, one(rng, {"", "LED"}));
        break;
    case Shape::Inductive:
        // Both draws go into one field, so M12 and B give M12B. Field 1 then has 12 possible
        // values, and each has its own shared picture.
        f.emplace_back(std::string(one(rng, {"M8", "M12", "M18", "M30", "6.5", "4"})) +
                       one(rng, {"B", "S"}));
        f.emplace_back(one(rng, {"PS", "NS", "PO", "NO", "IO"}));
        f.emplace_back(one(rng, {"K", "S"}));
        f.emplace_back(one(rng, {"2,0", "3,0", "5,0", "M8", "M12"}));
        addIf(f, one(rng, {"", "", "HT", "W"}));
        break;
    case Shape::Pressure:
        f.emplace_back(one(rng, {"1", "2", "6", "10", "16", "V1"}));
        f.emplace_back(one(rng, {"G1/8", "G1/4", "M5", "QS4", "QS6"}));
        f.emplace_back(one(rng, {"PNP", "NPN", "2P", "IO"}));
        addIf(f, one(rng, {"", "2,5", "M8", "LK", "M12"}));
        addIf(f, one(rng, {"", "D", "A"}));
        break;
    case Shape::Bracket:
        f.emplace_back(one(rng, {"8", "10", "12", "16", "20", "25", "32", "40", "50", "63"}));
        f.emplace_back(one(rng, {"A", "B", "T", "U", "N"}));
        addIf(f, one(rng, {"", "S", "V4A"}));
        addIf(f, one(rng, {"", "2", "4"}));
        break;
    case Shape::Cable:
        f.emplace_back(one(rng, {"M8", "M12", "M5", "M8G", "M12G"}));
        f.emplace_back(one(rng, {"3GD", "4GD", "5GD", "3WD", "4WD", "8GD"}));
        f.emplace_back(one(rng, {"0,3", "0,5", "1,0", "2,5", "5,0", "10,0", "15,0"}));
        f.emplace_back(one(rng, {"PU", "PVC", "PUR", "EX"}));
        addIf(f, one(rng, {"", "S", "R", "E"}));
        break;
    case Shape::AirPrep:
        f.emplace_back(one(rng, {"MICRO", "MINI", "MIDI", "MAXI"}));
        f.emplace_back(one(rng, {"G1/8", "G1/4", "G3/8", "G1/2", "G3/4", "G1"}));
        f.emplace_back(one(rng, {"5M", "40M", "1M", "0,01M"}));
        // Up to two of six options, so 22 sets. Filter regulators and pressure regulators share
        // this shape and differ in field 0.
        addOptions(f, rng, {"RG", "RM", "A", "Z", "D", "E"}, 2);
        break;
    case Shape::Gauge:
        f.emplace_back(one(rng, {"27", "40", "50", "63"}));
        f.emplace_back(one(rng, {"0.4", "0.6", "1.0", "1.6", "2.5"}));
        f.emplace_back(one(rng, {"G1/8", "G1/4", "M5", "R1/8"}));
        addIf(f, one(rng, {"", "E", "V"}));
        addIf(f, one(rng, {"", "", "R", "S"}));
        break;
    case Shape::Cartridge:
        // The smallest choice of all shapes: 4 x 5 x 3 = 60 codes. Its family has the low weight
        // of 40, and a much larger one would use the codes up.
        f.emplace_back(one(rng, {"MICRO", "MINI", "MIDI", "MAXI"}));
        f.emplace_back(one(rng, {"5M", "40M", "1M", "0,01M", "AC"}));
        addIf(f, one(rng, {"", "2", "10"}));
        break;
    // The braces are needed: without them, later case labels would jump past the initialised od,
    // which C++ does not allow.
    case Shape::Tube: {
        const int od = rng.below(7);
        static const char *const kTubes[] = {"3X0,5",  "4X0,75", "6X1,0", "8X1,25",
                                             "10X1,5", "12X2,0", "16X2,5"};
        f.emplace_back(kTubes[od]);
        f.emplace_back(one(rng, {"BL", "SW", "NT", "RT", "GE", "GN", "SI"}));
        addIf(f, one(rng, {"", "UV", "ESD", "FR"}));
        // The index is taken from the current size because the field before it is optional: it is
        // 3 for TBN-6X1,0-BL-100 and 4 for TBN-6X1,0-BL-UV-100. The length must stay the last
        // field, since the Trailing form removes it and ends the code with a dash.
        p.stroke = static_cast<int>(f.size());
        f.emplace_back(one(rng, {"50", "100", "500"}));
        break;
    }
    case Shape::Fitting:
        // Because the optional field comes first, field 1 is the thread in FTQ-G1/8-6 but L in
        // FTQ-L-G1/8-6. Pictures and accessory sizes go by whichever stands there.
        addIf(f, one(rng, {"", "", "L", "T", "Y", "LE", "VL", "H", "X"}));
        f.emplace_back(one(rng, kThreads));
        f.emplace_back(one(rng, {"3", "4", "6", "8", "10", "12", "14", "16"}));
        addIf(f, one(rng, {"", "", "I", "SO", "B", "K"}));
        break;
    case Shape::Plug:
        f.emplace_back(one(rng, kThreads));
        addIf(f, one(rng, {"", "S", "I", "H"}));
        addIf(f, one(rng, {"", "MS", "SS", "PP"}));
        break;
    case Shape::Silencer:
        f.emplace_back(one(rng, {"M3", "M5", "M7", "G1/8", "G1/4", "G3/8", "G1/2", "G3/4", "G1"}));
        addIf(f, one(rng, {"", "S", "B", "H", "C"}));
        f.emplace_back(one(rng, {"AL", "PE", "BZ", "SS", "PP"}));
        break;
    case Shape::Mount:
        f.emplace_back(one(rng, kBores));
        // Three optional endings in a fixed order, with values that do not overlap, give 8 x 3 x 3
        // = 72 endings for each bore.
        addIf(f, one(rng, {"", "A", "R", "S", "V", "S2", "E", "H"}));
        addIf(f, one(rng, {"", "V4A", "R3"}));
        addIf(f, one(rng, {"", "K", "Z"}));
        break;
    case Shape::RodAttachment:
        // These sizes match no bore, so buildAccessories finds no pool by size and draws rod
        // attachments from the whole group.
        f.emplace_back(one(
            rng, {"M4", "M5", "M6", "M8", "M10X1,25", "M12X1,25", "M16X1,5", "M20X1,5", "M27X2"}));
        addIf(f, one(rng, {"", "S", "R", "V4A", "K"}));
        addIf(f, one(rng, {"", "2", "E"}));
        addIf(f, one(rng, {"", "Q"}));
        break;
    case Shape::ShockAbsorber:
        // Field 1 shares values such as 16 and 20 with the slides and swivel drives that need
        // shock absorbers, so a match by size is possible.
        f.emplace_back(one(rng, {"4", "5", "7", "8", "10", "12", "14", "16", "20", "25"}));
        f.emplace_back(one(rng, {"4", "5", "8", "10", "12", "16", "20", "25", "40"}));
        addIf(f, one(rng, {"", "C", "N", "P", "F"}));
        break;
    case Shape::SmallPart:
        // Six families use this shape. Their codes stay apart through field 0; within one family
        // 11 x 7 x 5 = 385 are possible.
        f.emplace_back(one(rng, {"8", "10", "12", "16", "20", "25", "32", "40", "50", "63", "80"}));
        f.emplace_back(one(rng, {"A", "B", "C", "D", "E", "F", "G"}));
        addIf(f, one(rng, {"", "S", "V4A", "2", "5"}));
        break;
    case Shape::WearKit:
        f.emplace_back(one(rng, kBores));
        f.emplace_back(one(rng, {"P", "PA", "PPV", "A", "S"}));
        addIf(f, one(rng, {"", "V4A", "R3", "N3"}));
        addIf(f, one(rng, {"", "B"}));
        break;
    case Shape::ProcessValve:
        // The prefix is joined to the number, so field 1 reads DN15 and does not match a size pool
        // kept under a bare 15.
        f.emplace_back(std::string("DN") +
                       one(rng, {"8", "10", "15", "20", "25", "32", "40", "50"}));
        f.emplace_back(one(rng, {"G1/4", "G1/2", "G3/4", "G1", "FL"}));
        f.emplace_back(one(rng, {"SS", "MS", "PP", "PVC"}));
        addIf(f, one(rng, {"", "A", "E", "R", "H"}));
        addIf(f, one(rng, {"", "L", "T"}));
        break;
    case Shape::MediaValve:
        // Coils and plug sockets have none of these numbers in field 1, so accessories for media
        // valves come from the whole group.
        f.emplace_back(one(rng, {"8", "10", "15", "20", "25"}));
        f.emplace_back(one(rng, {"NC", "NO", "3/2"}));
        f.emplace_back(one(rng, {"NBR", "EPDM", "FKM"}));
        f.emplace_back(one(rng, {"24DC", "230AC", "110AC"}));
        addIf(f, one(rng, {"", "S", "G1/2", "G1"}));
        addIf(f, one(rng, {"", "H", "P"}));
        break;
    case Shape::Actuator:
        f.emplace_back(one(rng, {"15", "20", "30", "45", "60", "90", "120", "180", "240"}));
        f.emplace_back(one(rng, {"DA", "SR"}));
        f.emplace_back(one(rng, {"90", "180"}));
        addIf(f, one(rng, {"", "F05", "F07", "F10", "T"}));
        addIf(f, one(rng, {"", "S", "L", "H"}));
        break;
    }
    // A shape without a case above would return the code alone, so from its second article on each
    // one would need a suffix from buildArticles.
    return p;
}

// Changes the parts it is given: the stroke value is lost afterwards, so a caller that needs the
// fields of the ordinary code must copy them first. Without a stroke it returns an empty text and
// changes nothing.
std::string makeTemplate(TypeParts &parts, GapForm form)
{
    if (parts.stroke < 0)
        return std::string();
    std::string &gap = parts.fields[parts.stroke];
    switch (form) {
    case GapForm::Blanks:
        // Gives KZB-32-    -PPV, with the four blanks between the two separators.
        gap = "    ";
        return parts.join();
    case GapForm::Blank:
        gap = " ";
        return parts.join();
    case GapForm::Ellipsis:
        // Three UTF-8 bytes, so the gap is one character on screen but has length 3 in the string.
        gap = "\xE2\x80\xA6"; // U+2026
        return parts.join();
    case GapForm::Trailing:
        // gap refers to an element of this vector and must not be used after the erase. Setting
        // the stroke to -1 marks that no length field is left, so a second call returns an empty
        // text. The dash is added by hand because join writes separators only between fields.
        parts.fields.erase(parts.fields.begin() + parts.stroke);
        parts.stroke = -1;
        return parts.join() + "-";
    }
    return std::string();
}

// Family stores its category as an index into this list, from 0 for Pneumatic drives to 11 for
// Control technology, so new names belong at the end unless the table is renumbered.
const std::vector<std::string> &categoryNames()
{
    static const std::vector<std::string> names = {"Pneumatic drives",
                                                   "Electric drives",
                                                   "Grippers",
                                                   "Vacuum technology",
                                                   "Valves",
                                                   "Valve terminals",
                                                   "Sensors",
                                                   "Compressed air preparation",
                                                   "Tubing and fittings",
                                                   "Accessories",
                                                   "Process automation",
                                                   "Control technology"};
    return names;
}

// The position in the list is what Article::family stores, and family 0 also receives the part
// number 10000, so the standard cylinder has to stay first. The table is built on the first call
// and then shared, so references to it remain valid. buildArticles looks up eight of the families
// by code for its repeated type codes; renaming one of those leaves it without candidates.
const std::vector<Family> &families()
{
    using S = Shape;
    // Weights are shares and not counts: the X weights add up to 540, while kXArticles is 553. A
    // family either supplies one group or has -1, and each group needs at least one supplier, or
    // buildAccessories throws. An empty needs list leaves the family's articles without links. The
    // order of the rows and of the needs also steers the random draws.
    const Packing single = Packing::Single;
    const Packing pack = Packing::Pack;
    // clang-format off
    static const std::vector<Family> list = {
        // code, noun, category, line, shape, weight, X weight, F %, KZU, supplies, needs, packing, symbol %
        {"KZB", "Standard cylinder", 0, "Standard cylinders", S::Cylinder, 2600, 120, 0, false, -1,
         {AccMounting, AccRodAttachments, AccSensors, AccFittings, AccFlowControl, AccWearParts, AccSensorBrackets}, single, 85},
        {"KZE", "Standard cylinder to ISO", 0, "Standard cylinders", S::Cylinder, 1300, 60, 0, false, -1,
         {AccMounting, AccRodAttachments, AccSensors, AccFittings, AccWearParts}, single, 85},
        {"KRN", "Round cylinder", 0, "Round cylinders", S::Cylinder, 1500, 60, 0, false, -1,
         {AccMounting, AccRodAttachments, AccSensors, AccFittings, AccWearParts}, single, 85},
        {"KRM", "Mini round cylinder", 0, "Round cylinders", S::MiniCylinder, 700, 0, 0, false, -1,
         {AccMounting, AccSensors, AccFittings}, single, 85},
        {"KPT", "Compact cylinder", 0, "Compact cylinders", S::CylinderVariant, 2000, 70, 0, false, -1,
         {AccMounting, AccRodAttachments, AccSensors, AccFittings, AccWearParts, AccOther}, single, 85},
        {"KPS", "Short-stroke cylinder", 0, "Compact cylinders", S::MiniCylinder, 600, 0, 0, false, -1,
         {AccSensors, AccFittings}, single, 85},
        {"GDL", "Guided cylinder", 0, "Guided drives", S::Cylinder, 900, 40, 0, false, -1,
         {AccSensors, AccShockAbsorbers, AccFittings, AccCentring}, single, 85},
        {"GDS", "Mini slide", 0, "Guided drives", S::Slide, 700, 0, 0, false, -1,
         {AccSensors, AccShockAbsorbers, AccFittings, AccCentring, AccAdapterKits}, single, 85},
        {"RLB", "Rodless cylinder", 0, "Rodless drives", S::Cylinder, 600, 80, 0, false, -1,
         {AccMounting, AccSensors, AccShockAbsorbers, AccFittings, AccSlotCovers}, single, 85},
        {"SWD", "Rotary actuator", 0, "Swivel drives", S::Swivel, 500, 0, 0, false, -1,
         {AccSensors, AccShockAbsorbers, AccFittings}, single, 85},
        {"SWQ", "Semi-rotary drive", 0, "Swivel drives", S::Swivel, 300, 0, 0, false, -1,
         {AccSensors, AccFittings, AccAdapterKits}, single, 85},

        {"EAX", "Toothed belt axis", 1, "Electric axes", S::Axis, 900, 50, 15, false, -1,
         {AccMotors, AccControllers, AccAdapterKits, AccSlotCovers, AccClamping, AccSensors}, single, 30},
        {"EAS", "Spindle axis", 1, "Electric axes", S::Axis, 700, 30, 10, false, -1,
         {AccMotors, AccControllers, AccAdapterKits, AccSlotCovers, AccSensors}, single, 30},
        {"ESL", "Electric slide", 1, "Electric axes", S::Slide, 400, 0, 0, false, -1,
         {AccMotors, AccControllers, AccAdapterKits, AccCentring}, single, 30},
        {"EMT", "Servo motor", 1, "Motors and controllers", S::Motor, 500, 0, 0, false, AccMotors,
         {AccCables, AccControllers}, single, 30},
        {"ECT", "Motor controller", 1, "Motors and controllers", S::Controller, 400, 0, 0, false, AccControllers,
         {AccCables}, single, 20},
        {"HMB", "Handling module", 1, "Handling systems", S::Handling, 250, 0, 0, true, -1,
         {AccMotors, AccControllers, AccCables, AccOther}, single, 20},

        {"GPZ", "Parallel gripper", 2, "Mechanical grippers", S::Gripper, 900, 0, 0, false, -1,
         {AccGripperFingers, AccSensors, AccFittings, AccCentring}, single, 80},
        {"GPA", "Angle gripper", 2, "Mechanical grippers", S::Gripper, 400, 0, 0, false, -1,
         {AccGripperFingers, AccSensors, AccFittings}, single, 80},
        {"GPR", "Radial gripper", 2, "Mechanical grippers", S::Gripper, 250, 0, 0, false, -1,
         {AccGripperFingers, AccSensors}, single, 80},
        {"GFF", "Gripper finger blank", 2, "Gripper accessories", S::Gripper, 200, 0, 0, false, AccGripperFingers,
         {}, single, 0},

        {"VGN", "Vacuum generator", 3, "Vacuum generators", S::VacuumGenerator, 700, 0, 0, false, -1,
         {AccSilencers, AccFittings, AccCables, AccSuctionCups}, single, 85},
        {"VCS", "Suction cup", 3, "Suction cups", S::Cup, 1200, 0, 0, false, AccSuctionCups,
         {AccMountingKits}, pack, 0},
        {"VCH", "Suction cup holder", 3, "Suction cups", S::CupHolder, 250, 0, 0, false, AccMountingKits,
         {}, single, 0},

        {"VLQ", "Solenoid valve", 4, "Electrically actuated valves", S::Valve, 2000, 0, 20, false, -1,
         {AccCoils, AccPlugSockets, AccSilencers, AccFittings, AccSubBases}, single, 90},
        {"VLM", "Compact solenoid valve", 4, "Electrically actuated valves", S::CompactValve, 1000, 0, 0, false, -1,
         {AccPlugSockets, AccFittings, AccSilencers}, single, 90},
        {"VMH", "Hand lever valve", 4, "Manually actuated valves", S::ManualValve, 500, 0, 0, false, -1,
         {AccSilencers, AccFittings}, single, 90},
        {"VMP", "Pushbutton valve", 4, "Manually actuated valves", S::ManualValve, 300, 0, 0, false, -1,
         {AccSilencers, AccFittings}, single, 90},
        {"VFC", "One-way flow control valve", 4, "Flow control valves", S::FlowControl, 900, 0, 0, false, AccFlowControl,
         {}, pack, 85},
        {"VCL", "Solenoid coil", 4, "Coils and plug sockets", S::Coil, 200, 0, 0, false, AccCoils,
         {AccPlugSockets}, single, 50},
        {"VPS", "Plug socket", 4, "Coils and plug sockets", S::Socket, 150, 0, 0, false, AccPlugSockets,
         {}, pack, 20},
        {"VSB", "Sub-base", 4, "Sub-bases", S::SubBase, 300, 0, 0, false, AccSubBases,
         {AccBlankingPlugs, AccSilencers}, single, 40},

        {"VTM", "Valve terminal", 5, "Modular valve terminals", S::Terminal, 1100, 0, 100, false, -1,
         {AccCoverPlates, AccCables, AccSilencers, AccFittings}, single, 60},
        {"VTC", "Compact valve terminal", 5, "Modular valve terminals", S::Terminal, 600, 0, 100, false, -1,
         {AccCoverPlates, AccCables, AccFittings}, single, 60},
        {"VTP", "Cover plate", 5, "Valve terminal accessories", S::CoverPlate, 60, 0, 0, false, AccCoverPlates,
         {}, single, 0},

        {"SNQ", "Proximity sensor", 6, "Position sensors", S::Sensor, 1500, 0, 0, false, AccSensors,
         {AccCables, AccSensorBrackets}, single, 85},
        {"SRV", "Reed proximity switch", 6, "Position sensors", S::ReedSwitch, 400, 0, 0, false, AccSensors,
         {AccCables, AccSensorBrackets}, single, 85},
        {"INP", "Inductive sensor", 6, "Inductive sensors", S::Inductive, 1000, 0, 0, false, -1,
         {AccCables, AccMountingKits}, single, 85},
        {"PSX", "Pressure sensor", 6, "Pressure sensors", S::Pressure, 600, 0, 0, false, -1,
         {AccCables, AccFittings}, single, 85},
        {"SBK", "Sensor bracket", 6, "Sensor accessories", S::Bracket, 100, 0, 0, false, AccSensorBrackets,
         {}, pack, 0},
        {"CBK", "Connecting cable", 6, "Connection technology", S::Cable, 1200, 0, 0, false, AccCables,
         {}, single, 0},

        {"APF", "Filter regulator", 7, "Service units", S::AirPrep, 700, 0, 0, false, -1,
         {AccGauges, AccFilterCartridges, AccFittings, AccMountingKits}, single, 85},
        {"APR", "Pressure regulator", 7, "Service units", S::AirPrep, 600, 0, 0, false, -1,
         {AccGauges, AccFittings, AccMountingKits}, single, 85},
        {"APG", "Pressure gauge", 7, "Service unit accessories", S::Gauge, 200, 0, 0, false, AccGauges,
         {}, single, 85},
        {"APC", "Filter cartridge", 7, "Service unit accessories", S::Cartridge, 40, 0, 0, false, AccFilterCartridges,
         {}, pack, 0},

        {"TBN", "Plastic tubing", 8, "Tubing", S::Tube, 350, 30, 0, false, AccTubing,
         {AccFittings}, single, 0},
        {"FTQ", "Push-in fitting", 8, "Push-in fittings", S::Fitting, 2400, 0, 0, false, AccFittings,
         {AccTubing}, pack, 30},
        {"FTM", "Metal push-in fitting", 8, "Push-in fittings", S::Fitting, 1200, 0, 0, false, AccFittings,
         {AccTubing}, pack, 30},
        {"FTB", "Blanking plug", 8, "Threaded fittings", S::Plug, 120, 0, 0, false, AccBlankingPlugs,
         {}, pack, 0},
        {"SLZ", "Silencer", 8, "Silencers", S::Silencer, 120, 0, 0, false, AccSilencers,
         {}, pack, 60},

        {"MKF", "Foot mounting", 9, "Mounting attachments", S::Mount, 300, 0, 0, false, AccMounting, {}, single, 0},
        {"MKL", "Flange mounting", 9, "Mounting attachments", S::Mount, 250, 0, 0, false, AccMounting, {}, single, 0},
        {"MKT", "Trunnion mounting", 9, "Mounting attachments", S::Mount, 150, 0, 0, false, AccMounting, {}, single, 0},
        {"MRE", "Rod eye", 9, "Piston rod attachments", S::RodAttachment, 100, 0, 0, false, AccRodAttachments, {}, pack, 0},
        {"MRC", "Rod clevis", 9, "Piston rod attachments", S::RodAttachment, 80, 0, 0, false, AccRodAttachments, {}, pack, 0},
        {"MSA", "Shock absorber", 9, "Shock absorbers", S::ShockAbsorber, 200, 0, 0, false, AccShockAbsorbers, {}, single, 0},
        {"MCP", "Centring piece", 9, "Mounting components", S::SmallPart, 200, 0, 0, false, AccCentring, {}, pack, 0},
        {"MAK", "Adapter kit", 9, "Mounting components", S::SmallPart, 300, 0, 0, false, AccAdapterKits, {}, single, 0},
        {"MSC", "Slot cover", 9, "Mounting components", S::SmallPart, 150, 0, 0, false, AccSlotCovers, {}, pack, 0},
        {"MCM", "Clamping module", 9, "Mounting components", S::SmallPart, 150, 0, 0, false, AccClamping, {}, single, 0},
        {"MOA", "Mounting kit", 9, "Mounting components", S::SmallPart, 250, 0, 0, false, AccMountingKits, {}, single, 0},
        {"MOX", "Accessory set", 9, "Mounting components", S::SmallPart, 150, 0, 0, false, AccOther, {}, single, 0},
        {"KZS", "Wear parts kit", 9, "Spare parts", S::WearKit, 250, 0, 0, false, AccWearParts, {}, single, 0},

        {"PVB", "Ball valve", 10, "Process valves", S::ProcessValve, 700, 0, 0, false, -1,
         {AccFittings, AccPlugSockets}, single, 85},
        {"PVM", "Media valve", 10, "Media valves", S::MediaValve, 500, 0, 0, false, -1,
         {AccCoils, AccPlugSockets}, single, 85},
        {"PAQ", "Quarter-turn actuator", 10, "Process actuators", S::Actuator, 400, 0, 0, false, -1,
         {AccSensors, AccMountingKits}, single, 85},

        {"CTR", "Control unit", 11, "Controllers", S::Controller, 300, 0, 40, false, -1,
         {AccCables}, single, 20},
        {"CIO", "I/O module", 11, "Controllers", S::Controller, 250, 0, 0, false, -1,
         {AccCables}, single, 20},
    };
    // clang-format on
    return list;
}
