/*
 * Holds article tables as parallel string lists and gives them out as a set of pointers for the
 * row builder. The lists from PartNo to AccLink open with a heading, so the first article is at
 * index 1; the tree lists have five entries and no heading.
 */
#pragma once

// A small catalogue for the result-list tests: five articles in part-number order, each
// showing one rule of the row builder.
#include "core/ProductRowBuilder.h"
#include "platform/HashedStringList.h"

#include <QStringList>

struct TSmallCatalogue
{
    // Ordered as text, not by value, which is why 77 follows 1002306.
    THashedStringList PartNo{{"partnoAsString", "10000", "1002304", "1002306", "77", "9"}};
    THashedStringList Type{{"type", "DSBC-32", "DSNU-10", "VUVG", "KZU-1", "AAA"}};
    THashedStringList PackingUnit{{"packingUnit;packSize", "1", "1;3", "10", "1", "1"}};
    THashedStringList SortType{{"sortTypeNumber", "5", "3", "1", "2", "4"}};
    THashedStringList Button{{"btnPR", "", "F", "X", "KZU", ""}};
    THashedStringList Picture{{"pictureFileNamePR", "p1", "p2", "", "p4", "p5"}};
    THashedStringList Symbol{{"symbolFileNamePR", "", "s2", "", "", ""}};
    // 0999 does not occur in BnnId, the other numbers do.
    THashedStringList XYNo{{"bnn_id", "0001", "0002", "0999", "0002", "0001"}};
    THashedStringList AccLink{{"linkIdPRList", "", "0,1", "", "", ""}};
    THashedStringList Tree1{{"12", "x", "", "40", "12"}};
    THashedStringList Tree2{{"13", "", "", "", ""}};
    THashedStringList Empty5{{"", "", "", "", ""}};
    THashedStringList BnnId{{"0000", "0001", "0002"}};
    THashedStringList ProductStrings;
    // "Foot mounting" is the third text of block 6; "Unknown text" is in no block.
    THashedStringList Outdated{{"555;OLD-1;Foot mounting", "556;OLD-2;Unknown text"}};
    THashedStringList Region{{"10000", "1002306", "9"}};
    THashedStringList Lfp{{"1002304", "9"}};

    TSmallCatalogue()
    {
        // 31 blocks of three texts; block 6 is English, block 1 German.
        QStringList texts;
        // Blocks count from 1, so block b starts at index (b - 1) * 3, block 6 at 15.
        for (int b = 1; b <= 31; ++b) {
            if (b == 6) {
                texts << "Product designation"
                      << "Standard cylinder"
                      << "Foot mounting";
            } else {
                for (int k = 0; k < 3; ++k)
                    texts << QStringLiteral("B%1 text %2").arg(b).arg(k);
            }
        }
        ProductStrings = THashedStringList(texts);
    }

    TCatalogueArticleTables Tables() const
    {
        // The pointers lead into this object, so the catalogue must outlive the tables made from
        // it.
        TCatalogueArticleTables t;
        t.PartNo = &PartNo;
        t.Type = &Type;
        t.PackingUnit = &PackingUnit;
        t.SortType = &SortType;
        t.Button = &Button;
        t.Picture = &Picture;
        t.Symbol = &Symbol;
        t.XYNo = &XYNo;
        t.AccLink = &AccLink;
        t.TreeNode = {nullptr, &Tree1, &Tree2, &Empty5, &Empty5, &Empty5};
        t.BnnId = &BnnId;
        t.ProductStrings = &ProductStrings;
        t.Outdated = &Outdated;
        return t;
    }
};
