/*
 * Makes up the English designations for the product-text ids. Each family receives a contiguous
 * run of ids, and a text is the family noun followed by no, one or two qualifiers, depending on
 * its position in the run. firstId and idCount record the runs, so that other code can get from a
 * family to its texts. In the qualifier table the temperature text is split before its C, because
 * C is a hex digit and would otherwise be read as part of the escape.
 */
#include "ProductTexts.h"

#include "Families.h"
#include "Util.h"

#include <set>
#include <stdexcept>

namespace {

// Additions that tell the designations of one family apart. A few carry non-ASCII
// characters, as real designations do.
const std::vector<std::string> kQualifiers = {", double-acting",
                                              ", single-acting",
                                              ", with magnetic piston",
                                              ", adjustable cushioning",
                                              ", elastic cushioning",
                                              ", heavy-duty",
                                              ", corrosion-resistant",
                                              ", clean-room version",
                                              ", low friction",
                                              ", through piston rod",
                                              ", with clamping unit",
                                              ", with guide",
                                              ", end-position locking",
                                              ", high-temperature version",
                                              ", food-safe",
                                              ", for explosive atmospheres",
                                              ", integrated sensing",
                                              ", compact design",
                                              ", long-life seals",
                                              ", stainless steel",
                                              ", metal housing",
                                              ", with LED",
                                              ", with cable",
                                              ", with plug",
                                              ", normally open",
                                              ", normally closed",
                                              ", 3/2-way",
                                              ", 5/2-way",
                                              ", 5/3-way",
                                              ", bistable",
                                              ", manual override",
                                              ", push-in connector",
                                              ", threaded connection",
                                              ", angled",
                                              ", straight",
                                              ", T-shaped",
                                              ", Y-shaped",
                                              ", PUR",
                                              ", halogen-free",
                                              ", \xC3\x98 4 mm",
                                              ", \xC3\x98 6 mm",
                                              ", \xC3\x98 8 mm",
                                              ", 90\xC2\xB0",
                                              ", 180\xC2\xB0",
                                              ", filter grade 5 \xC2\xB5m",
                                              ", filter grade 40 \xC2\xB5m",
                                              ", -10 to +60 \xC2\xB0"
                                              "C",
                                              ", weld-spatter resistant"};

} // namespace

ProductTexts buildProductTexts(const std::vector<int> &familyArticleCounts)
{
    ProductTexts t;
    t.english.assign(ProductTexts::kIds, std::string());
    t.english[0] = "Product designation";
    // Id 0 is taken by the heading, which leaves 780 ids to share out. The counts have to add up
    // to exactly that: fewer would leave empty texts at the end, more would write past the end of
    // english.
    t.idCount = apportion(familyArticleCounts, ProductTexts::kIds - 1, 2);

    const std::vector<Family> &fam = families();
    const int q = static_cast<int>(kQualifiers.size());
    // Spans all families, so two families with the same noun collide at their first text if both
    // have ids.
    std::set<std::string> seen;
    int id = 1;
    for (std::size_t f = 0; f < fam.size(); ++f) {
        t.firstId.push_back(id);
        // Shifts the starting qualifier by seven per family, so that neighbouring families do not
        // run through the table in step.
        const int offset = static_cast<int>(f) * 7;
        for (int k = 0; k < t.idCount[f]; ++k, ++id) {
            std::string text = fam[f].noun;
            // The first text is the bare noun, and the next 48 take each qualifier once. For the
            // third family the offset is 14, so k = 1 gives ", food-safe".
            if (k > 0)
                text += kQualifiers[(offset + k - 1) % q];
            // From k = 49 on the first qualifier starts over and a second one tells the rounds
            // apart. With offset 14, k = 49 gives index 62 % 48 = 14 and then 14 + 1 + 3 = 18: ",
            // food-safe, long-life seals".
            if (k > q)
                text += kQualifiers[(offset + k / q + 3) % q];
            // Stops the run when a longer run, a changed table or a repeated noun breaks the
            // uniqueness.
            if (!seen.insert(text).second)
                throw std::runtime_error("duplicate product text " + text);
            t.english[id] = text;
        }
    }
    return t;
}
