#pragma once

#include "Random.h"

#include <string>
#include <vector>

// The product families of the sample catalogue. Family codes and type-code shapes are
// invented for the sample; they only mimic the structure of real type codes (a family
// code, then size, stroke and option fields joined by "-", "/", " ", "." or ",").

// The accessory groups (line g + 1 of AccGroupID).
enum AccGroup : int {
    AccMounting,
    AccRodAttachments,
    AccSensors,
    AccFittings,
    AccSilencers,
    AccCables,
    AccFlowControl,
    AccTubing,
    AccWearParts,
    AccSubBases,
    AccCoverPlates,
    AccPlugSockets,
    AccCoils,
    AccMountingKits,
    AccSuctionCups,
    AccGripperFingers,
    AccFilterCartridges,
    AccGauges,
    AccMotors,
    AccControllers,
    AccAdapterKits,
    AccSensorBrackets,
    AccShockAbsorbers,
    AccCentring,
    AccBlankingPlugs,
    AccSlotCovers,
    AccClamping,
    AccOther,
    kAccGroups
};

enum class Shape {
    Cylinder,
    MiniCylinder,
    CylinderVariant,
    Slide,
    Swivel,
    Axis,
    Motor,
    Controller,
    Handling,
    Gripper,
    VacuumGenerator,
    Cup,
    CupHolder,
    Valve,
    CompactValve,
    ManualValve,
    FlowControl,
    Coil,
    Socket,
    SubBase,
    Terminal,
    CoverPlate,
    Sensor,
    ReedSwitch,
    Inductive,
    Pressure,
    Bracket,
    Cable,
    AirPrep,
    Gauge,
    Cartridge,
    Tube,
    Fitting,
    Plug,
    Silencer,
    Mount,
    RodAttachment,
    ShockAbsorber,
    SmallPart,
    WearKit,
    ProcessValve,
    MediaValve,
    Actuator
};

enum class Packing { Single, Pack };

struct Family
{
    std::string code; // "KZB"
    std::string noun; // English designation, "Standard cylinder"
    int category;     // top-level tree node (index into categoryNames())
    std::string line; // product line, the tree level below the category
    Shape shape;
    int weight;             // share of the articles
    int xWeight;            // share of the variable-length articles (kind "X")
    int fPercent;           // articles with ident codes (kind "F")
    bool kzu;               // every article of kind "KZU"
    int supplies;           // accessory group it supplies, -1 for none
    std::vector<int> needs; // accessory groups its articles link to
    Packing packing;
    int symbolPercent; // articles with a circuit symbol
};

const std::vector<Family> &families();
const std::vector<std::string> &categoryNames();
constexpr int kAccessoriesCategory = 9; // "Accessories"

// A type code split into its fields; `sep` joins them. `stroke` is the field that holds
// the variable length, -1 when the shape has none.
struct TypeParts
{
    std::vector<std::string> fields;
    char sep = '-';
    int stroke = -1;

    std::string join() const;
};

TypeParts makeTypeParts(const Family &family, const std::string &code, Rng &rng);

// How a variable-length article writes the gap for its length.
enum class GapForm { Blanks, Blank, Ellipsis, Trailing };

// Turns the parts into an X-length template and returns its type code: the stroke field
// becomes the gap or, for Trailing, is dropped and a final "-" appended. Empty (and the
// parts unchanged) when the shape has no stroke.
std::string makeTemplate(TypeParts &parts, GapForm form);
