/*
 * Tests for the Json value type. Lookups and typed reads never fail: a missing key, a bad index or
 * the wrong kind gives null or the default of the requested kind. Parsing accepts only standard
 * JSON and returns null for anything else. Copied values outlive their document, and copies of
 * member maps can be edited and built into new objects. Json::Number writes floats as the shortest
 * text that reads back exactly.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "game/core/Json.h"

TEST(Json, MissingKeysIndicesAndLookupsInScalarsReadAsNull)
{
    const Json doc = Json::Parse(R"({"A": 1, "List": [1, 2], "Text": "x"})");
    ASSERT_TRUE(doc.IsObject());
    EXPECT_TRUE(doc["Missing"].IsNull());
    EXPECT_TRUE(doc["List"][2].IsNull());
    EXPECT_TRUE(doc["A"]["B"].IsNull());
    EXPECT_TRUE(doc["Text"][0].IsNull());
    EXPECT_TRUE(doc[0].IsNull());
    EXPECT_TRUE(doc["Missing"]["Deeper"][3].IsNull());
    // A default-constructed Json is null, and indexing it still reads as null.
    EXPECT_TRUE(Json()["A"].IsNull());
    // Reading must not have added anything to the document.
    EXPECT_EQ(doc.Dump(), R"({"A":1,"List":[1,2],"Text":"x"})");
}

TEST(Json, WrongKindGivesTheDefaultOfTheRequestedKind)
{
    const Json doc = Json::Parse(R"({"S": "12", "B": true, "N": 2.5, "Z": null, "A": [1], "O": {"k": 1}})");
    struct Case {
        const char* key;
        double number;
        int integer;
        bool boolean;
        const char* text;
    };
    // No conversion between kinds: "12" gives no number, true is not 1, and only a number yields a
    // number, so 2.5 gives 2.5 and integer 2.
    const Case cases[] = {
        {"S", 0.0, 0, false, "12"}, {"B", 0.0, 0, true, ""},  {"N", 2.5, 2, false, ""},       {"Z", 0.0, 0, false, ""},
        {"A", 0.0, 0, false, ""},   {"O", 0.0, 0, false, ""}, {"Missing", 0.0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Json value = doc[c.key];
        EXPECT_EQ(value.NumberValue(), c.number);
        EXPECT_EQ(value.IntValue(), c.integer);
        EXPECT_EQ(value.BoolValue(), c.boolean);
        EXPECT_EQ(value.StringValue(), c.text);
    }
    EXPECT_TRUE(doc["S"].ArrayItems().empty());
    EXPECT_TRUE(doc["A"].ObjectItems().empty());
    EXPECT_EQ(doc["O"].ArraySize(), 0u);
}

TEST(Json, IntegersReadFromNumbersTruncateTowardsZeroAndClamp)
{
    // Integers truncate toward zero, so 2.9 gives 2 and -2.9 gives -2; out-of-range values clamp,
    // so 1e30 and the largest unsigned 64-bit value give INT_MAX and -1e30 gives INT_MIN.
    const Json doc = Json::Parse(R"([2.9, -2.9, 7, 1e30, -1e30, 18446744073709551615])");
    EXPECT_EQ(doc[0].IntValue(), 2);
    EXPECT_EQ(doc[1].IntValue(), -2);
    EXPECT_EQ(doc[2].IntValue(), 7);
    EXPECT_EQ(doc[2].NumberValue(), 7.0);
    EXPECT_EQ(doc[3].IntValue(), INT_MAX);
    EXPECT_EQ(doc[4].IntValue(), INT_MIN);
    EXPECT_EQ(doc[5].IntValue(), INT_MAX);
}

TEST(Json, TextThatIsNotStandardJsonIsNull)
{
    // Each text is rejected as a whole rather than read in part: comments, trailing commas,
    // trailing text, cut-off input, empty input and raw bytes all give null.
    const char* broken[] = {
        R"({"A": 1,})",          // trailing comma
        "{\"A\": 1 // note\n}",  // comment
        "/* note */ {\"A\": 1}",
        R"({"A": 1} x)",  // trailing text
        R"({"A": )",
        "",
        "\xff\xfe",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(Json::Parse(text).IsNull());
    }
    // Whitespace around a value is allowed, and a bare scalar is a complete document.
    EXPECT_EQ(Json::Parse(" [1, 2] ").ArraySize(), 2u);
    EXPECT_TRUE(Json::Parse("3").IsNumber());
}

TEST(Json, ValuesOutliveTheirDocumentAndObjectsCanBeBuilt)
{
    Json item;
    {
        const Json doc = Json::Parse(R"({"Inner": {"Name": "kept"}})");
        // The member copied out stays usable after doc is gone.
        item = doc["Inner"];
    }
    EXPECT_EQ(item["Name"].StringValue(), "kept");

    // ObjectItems returns a copy, so adding HP leaves item unchanged; the built object writes its
    // keys in sorted order, which puts HP before Name.
    Json::Object members = item.ObjectItems();
    members["HP"] = Json::Parse("5");
    const Json built(members);
    EXPECT_EQ(built.Dump(), R"({"HP":5,"Name":"kept"})");
    EXPECT_EQ(item.Dump(), R"({"Name":"kept"})");
}

TEST(Json, Vector3IsReadOnlyFromThreeElementArrays)
{
    struct Case {
        const char* text;
        bool read;
        Vector3 expected;
    };
    const Vector3 untouched(7.0f, 8.0f, 9.0f);
    const Case cases[] = {
        {"[1, 2.5, -3]", true, {1.0f, 2.5f, -3.0f}},
        // Elements that are not numbers read as 0, as every other number read does.
        {R"([1, "x", null])", true, {1.0f, 0.0f, 0.0f}},
        {"[1, 2]", false, untouched},
        {"[1, 2, 3, 4]", false, untouched},
        {R"({"x": 1, "y": 2, "z": 3})", false, untouched},
        {"3", false, untouched},
        {"null", false, untouched},
    };
    for (const Case& c : cases) {
        Vector3 out = untouched;
        // When ReadVector3 returns false it leaves out as it was; only a three-element array is
        // read.
        EXPECT_EQ(Json::Parse(c.text).ReadVector3(out), c.read) << c.text;
        EXPECT_EQ(out.x, c.expected.x) << c.text;
        EXPECT_EQ(out.y, c.expected.y) << c.text;
        EXPECT_EQ(out.z, c.expected.z) << c.text;
    }
}

TEST(Json, NumbersAreWrittenAsTheShortestThatReadBackExactly)
{
    // 0.3f is written as 0.3, not as the digits of its widened double; a whole number keeps its
    // .0; NaN and infinities become null.
    EXPECT_EQ(Json::Number(0.3f).dump(), "0.3");
    EXPECT_EQ(Json::Number(2.0f).dump(), "2.0");
    EXPECT_EQ(Json::Number(-0.015f).dump(), "-0.015");
    EXPECT_TRUE(Json::Number(NAN).is_null());
    EXPECT_TRUE(Json::Number(-INFINITY).is_null());
    for (float value : {0.1f, 1.0f / 3.0f, 1e-7f, 123456.789f, FLT_MAX, -FLT_MIN}) {
        EXPECT_EQ(static_cast<float>(Json::Number(value).get<double>()), value);
    }
    // The same rules apply per element inside a Vector3 array, so a NaN component is written as
    // null.
    EXPECT_EQ(Json::Array(Vector3(0.3f, NAN, -2.0f)).dump(), "[0.3,null,-2.0]");
}
