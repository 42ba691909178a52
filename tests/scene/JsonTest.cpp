#include <gtest/gtest.h>

#include <climits>
#include <string>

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
    EXPECT_EQ(Json::Parse(" [1, 2] ").ArraySize(), 2u);
    EXPECT_TRUE(Json::Parse("3").IsNumber());
}

TEST(Json, NulBytesAndDeepNestingAreBrokenFiles)
{
    using namespace std::string_literals;
    const std::string withNul[] = {
        "{\"Speed\": 0.1}\0 and then anything"s, "\0"s,
        "[1, \"a\0b\"]"s,  // inside a string too
    };
    for (const std::string& text : withNul) {
        EXPECT_TRUE(Json::Parse(text).IsNull()) << text.size() << " bytes";
    }

    auto nested = [](int levels, const char* open, const char* inner, const char* close) {
        std::string text;
        for (int i = 0; i < levels; ++i) {
            text += open;
        }
        text += inner;
        for (int i = 0; i < levels; ++i) {
            text += close;
        }
        return text;
    };
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth, "[", "1", "]")).IsNull());
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth, "{\"k\":", "1", "}")).IsNull());
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth + 1, "[", "1", "]")).IsNull());
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth + 1, "{\"k\":", "1", "}")).IsNull());
    EXPECT_TRUE(Json::Parse(nested(1000000, "[", "", "]")).IsNull());
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    const Json text = Json::Parse("[\"" + nested(Json::kMaxDepth + 5, "[", "\\\"", "{") + "\"]");
    ASSERT_TRUE(text.IsArray());
    EXPECT_EQ(text[0].StringValue().size(), 2u * (Json::kMaxDepth + 5) + 1);
}

TEST(Json, ValuesOutliveTheirDocumentAndObjectsCanBeBuilt)
{
    Json item;
    {
        const Json doc = Json::Parse(R"({"Inner": {"Name": "kept"}})");
        item = doc["Inner"];
    }
    EXPECT_EQ(item["Name"].StringValue(), "kept");

    Json::Object members = item.ObjectItems();
    members["HP"] = Json::Parse("5");
    const Json built(members);
    EXPECT_EQ(built.Dump(), R"({"HP":5,"Name":"kept"})");
    EXPECT_EQ(item.Dump(), R"({"Name":"kept"})");
}
