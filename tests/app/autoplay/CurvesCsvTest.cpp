// The economy curves read back as --curves writes them, and what is refused with the line and
// the column that is wrong.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/autoplay/CurvesCsv.h"
#include "support/TempDir.h"

namespace {

// A good header and a good row are the base from which the tests build their texts, mostly by
// altering one part. CurvesCsv::Parse turns a text into a table, or throws with the file's name
// and the place that is wrong, which the Refusal helper turns into a text to search. Good rows are
// checked by writing them out again with EconomyCurves, so reader and writer have to agree on
// order and format.
const std::string kHeader = "run," + EconomyCurves::CsvHeader();
// Sixteen fields, one for each column of the header: run 3, wave 2, completed 1, then the amounts.
const std::string kWave = "3,2,1,54.30,83.67,70.67,7.00,4.00,8,32.00,5.20,256.00,40.00,156.00,60.00,0.00";

// An accepted text gives "accepted", which holds none of the expected messages, so a case that
// wrongly passes the parser fails with a readable result.
std::string Refusal(const std::string& text) {
    try {
        CurvesCsv::Parse(text, "c.csv");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "accepted";
}

TEST(CurvesCsv, AWaveIsReadBackAsItWasWritten) {
    // Windows line ends and an empty last line are taken without adding a row.
    const CurvesCsv::Table table = CurvesCsv::Parse(kHeader + "\r\n" + kWave + "\r\n\n", "c.csv");
    ASSERT_EQ(table.rows.size(), 1u);
    const CurvesCsv::Row& row = table.rows[0];
    EXPECT_EQ(row.run, 3);
    // Variant 0 means that the file has no variant column; written variants count from 1.
    EXPECT_EQ(row.variant, 0);
    EXPECT_TRUE(table.varied.empty());
    EXPECT_EQ("3," + EconomyCurves::CsvFields(row.wave), kWave);

    // The quoted header name keeps its comma, and the doubled quotes in the last field read back
    // as "s" with its quotes.
    const CurvesCsv::Table varied =
        CurvesCsv::Parse(kHeader + ",variant,A.json#/x,\"B.json#/y,z\"\n" + kWave + ",2,50,\"\"\"s\"\"\"\n", "c.csv");
    ASSERT_EQ(varied.rows.size(), 1u);
    EXPECT_EQ(varied.varied, (std::vector<std::string>{"A.json#/x", "B.json#/y,z"}));
    EXPECT_EQ(varied.rows[0].variant, 2);
    EXPECT_EQ(varied.rows[0].values, (std::vector<std::string>{"50", "\"s\""}));
}

TEST(CurvesCsv, WhatIsNotACurvesFileIsRefusedWithItsLineAndColumn) {
    // 83.67 is the fifth field, silver_held, so the refusal must name that column.
    std::string notANumber = kWave;
    notANumber.replace(notANumber.find("83.67"), 5, "lots");
    const struct {
        std::string name, text, message;
    } cases[] = {
        {"empty", "", "c.csv does not begin with the columns of the economy curves"},
        {"a run CSV", "run,stage,waves\n1,0,6\n", "c.csv does not begin with the columns of the economy curves"},
        {"a variant with no value", kHeader + ",variant\n", "does not begin with the columns"},
        {"another column after the waves", kHeader + ",note\n", "does not begin with the columns"},
        {"a number that is not one", kHeader + "\n" + notANumber + "\n",
         "c.csv line 2: the column silver_held holds 'lots', not a number"},
        {"completed neither 0 nor 1", kHeader + "\n" + kWave + "\n3,3,2" + kWave.substr(5) + "\n",
         "c.csv line 3: the column completed holds '2', not 0 or 1"},
        {"run 0", kHeader + "\n0" + kWave.substr(1) + "\n", "c.csv line 2: the column run holds 0: it counts from 1"},
        {"too few columns", kHeader + "\n1,2,1\n", "c.csv line 2: 3 columns, not 16 as the header"},
        {"an unclosed quote", kHeader + "\n\"1,2\n", "c.csv line 2: a quoted field is not closed"},
        {"variant 0", kHeader + ",variant,A.json#/x\n" + kWave + ",0,5\n",
         "c.csv line 2: the column variant holds 0: it counts from 1"},
    };
    for (const auto& c : cases)
        EXPECT_NE(Refusal(c.text).find(c.message), std::string::npos) << c.name << ": " << Refusal(c.text);

    const test::TempDir dir;
    try {
        CurvesCsv::Read(dir / "none.csv");
        // Reached only if Read returns, as a missing file must throw instead of giving an empty
        // table.
        ADD_FAILURE() << "a missing file read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read " + (dir / "none.csv").string()), std::string::npos)
            << e.what();
    }
}

}  // namespace
