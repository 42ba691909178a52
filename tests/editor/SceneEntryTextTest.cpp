/*
 * Tests the text the editor copies for an object: one "Tag" line, the two transform lines, and a
 * whole scene entry. Each piece is checked two ways. First, its exact text is compared. Then it is
 * read back, either through GameObject::Deserialize or through a real scene load, and the fields
 * and world matrix are compared with the original. Two helpers support this: FromJson builds an
 * object from JSON text, and ExpectMatrixNear compares matrices with a tolerance that scales with
 * each element's size.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "framework/math/MathConstants.h"
#include "game/core/GameObject.h"
#include "game/core/Json.h"
#include "game/editor/SceneEntryText.h"
#include "game/core/SceneManager.h"

namespace {

// Builds the expected rotation from degrees as X times Y times Z, for comparison with what
// Deserialize makes from "Rot".
Matrix RotationDegrees(float x, float y, float z)
{
    return Matrix::RotationX(x * kDegToRad) * Matrix::RotationY(y * kDegToRad) * Matrix::RotationZ(z * kDegToRad);
}

void ExpectMatrixNear(const Matrix& expected, const Matrix& actual, const std::string& what)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The tolerance grows with the element's size and is never below 2e-5. For example, an
            // expected 1000 allows a difference of 0.02.
            const float tolerance = 2e-5f * std::max(1.0f, std::fabs(expected(r, c)));
            EXPECT_NEAR(expected(r, c), actual(r, c), tolerance) << what << " at (" << r << ", " << c << ")";
        }
    }
}

std::shared_ptr<GameObject> FromJson(const std::string& text)
{
    // A parse failure is reported against the text, but the object is still returned so the
    // caller's checks go on.
    auto object = std::make_shared<GameObject>();
    const Json json = Json::Parse(text);
    EXPECT_FALSE(json.IsNull()) << text;
    object->Deserialize(json);
    return object;
}

}  // namespace

TEST(EditorCopyText, TagIsWrittenAsTheSignedNumberDeserializeReads)
{
    // Tag bits are written as a signed 32-bit number. The top bit alone, 0x80000000, becomes
    // -2147483648.
    EXPECT_EQ(SceneEntryText::TagLine(Tag::Player | Tag::Character), "\"Tag\":3");
    EXPECT_EQ(SceneEntryText::TagLine(0), "\"Tag\":0");
    EXPECT_EQ(SceneEntryText::TagLine(0x80000000u), "\"Tag\":-2147483648");

    GameObject object;
    // Reading the signed text back through Deserialize must give the same unsigned bits, top bit
    // included.
    object.Deserialize(Json::Parse("{" + SceneEntryText::TagLine(0x80000081u) + "}"));
    EXPECT_EQ(object.tag, 0x80000081u);
}

TEST(EditorCopyText, TransformIsTwoLinesWithOneDecimal)
{
    struct Case {
        Vector3 position;
        Vector3 rotation;
        const char* expected;
    };
    // Values are rounded to one decimal: 0.26 becomes 0.3, 45.25 becomes 45.2, and -0.04 keeps its
    // sign as -0.0. Each line ends in ",\n" so it can be pasted in front of other keys.
    const Case cases[] = {
        {{1.0f, 2.5f, -3.0f}, {0.0f, 90.0f, 0.0f}, "\"Pos\":[1.0,2.5,-3.0],\n\"Rot\":[0.0,90.0,0.0],\n"},
        {{0.04f, -0.04f, 0.26f}, {-179.96f, 45.25f, 12.34f}, "\"Pos\":[0.0,-0.0,0.3],\n\"Rot\":[-180.0,45.2,12.3],\n"},
        // The largest floats are written out in full, nothing cut off.
        {{1e30f, -FLT_MAX, 0.0f},
         {0.0f, 0.0f, 0.0f},
         "\"Pos\":[1000000015047466219876688855040.0,-340282346638528859811704183484516925440.0,0.0],\n"
         "\"Rot\":[0.0,0.0,0.0],\n"},
        // Not a number is no JSON number: null keeps the text readable.
        {{NAN, INFINITY, 1.0f}, {0.0f, 0.0f, 0.0f}, "\"Pos\":[null,null,1.0],\n\"Rot\":[0.0,0.0,0.0],\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneEntryText::TransformLines(c.position, c.rotation), c.expected);
    }

    // Pasted into a scene entry, the lines read back as the object's place.
    const std::string pasted =
        "{" + SceneEntryText::TransformLines({1.0f, 2.5f, -3.0f}, {0.0f, 90.0f, 0.0f}) + "\"Name\":\"Pasted\"}";
    const auto object = FromJson(pasted);
    // Rot [0, 90, 0] with Pos [1, 2.5, -3] must give the rotation followed by the translation.
    ExpectMatrixNear(RotationDegrees(0, 90, 0) * Matrix::Translation(1.0f, 2.5f, -3.0f), object->worldMatrix,
                     "pasted transform");
}

// Copy-as-JSON of an object, loaded back through Deserialize, gives the same object.
TEST(EditorCopySettings, DeserializeOfTheCopyReproducesTheObject)
{
    // The cases cover every key, an empty object, rotations with 90 degrees in Y, negative scale,
    // an escaped non-ASCII name, a negative tag and extreme values. The check compares matrices,
    // not angles, so equivalent angles written differently still pass.
    const char* const scenes[] = {
        R"({"Name": "Box", "Tag": 5, "Element": 1, "IsActive": false, "Radius": 0.3, "Speed": 0.15, "HP": 7,
            "ParticleSize": 1.5, "ModelFileName": "Data/NoSuchModel.gltf", "OutLineDraw": true,
            "CenterHight": 1.25, "Pos": [1, 2.5, -3], "Rot": [10, 20, 30], "Scale": [2, 3, 4]})",
        R"({})",
        R"({"Rot": [170, 100, -45]})",
        R"({"Rot": [0, 90, 0], "Pos": [0.1, 0.2, 0.3]})",
        R"({"Rot": [0, -90, 30]})",
        R"({"Scale": [-1, 2, 1], "Rot": [30, 0, 0]})",
        R"({"Scale": [1, 1, -2], "Rot": [5, 60, -20], "Pos": [-7, 0, 7]})",
        R"({"Tag": -2147483647, "HP": -3, "Name": "壁 \"A\"\n", "Radius": 0})",
        R"({"Pos": [1e30, -1e30, 3e-8], "Speed": 1e-7})",
    };
    for (const char* scene : scenes) {
        const auto original = FromJson(scene);
        const std::string copied = SceneEntryText::Entry(*original);
        const auto pasted = FromJson(copied);

        EXPECT_EQ(pasted->name, original->name) << copied;
        EXPECT_EQ(pasted->tag, original->tag) << copied;
        EXPECT_EQ(pasted->element, original->element) << copied;
        EXPECT_EQ(pasted->isActive, original->isActive) << copied;
        EXPECT_EQ(pasted->radius, original->radius) << copied;
        EXPECT_EQ(pasted->speed, original->speed) << copied;
        EXPECT_EQ(pasted->hp, original->hp) << copied;
        EXPECT_EQ(pasted->particleSize, original->particleSize) << copied;
        EXPECT_EQ(pasted->modelFileName, original->modelFileName) << copied;
        EXPECT_EQ(pasted->outlineDraw, original->outlineDraw) << copied;
        EXPECT_EQ(pasted->centerHeight, original->centerHeight) << copied;
        ExpectMatrixNear(original->worldMatrix, pasted->worldMatrix, copied);
        // And copying the copy changes nothing more.
        EXPECT_EQ(Json::Parse(SceneEntryText::Entry(*pasted)).Dump(), Json::Parse(copied).Dump());
    }
}

TEST(EditorCopySettings, TheCopyUsesTheSceneFileKeys)
{
    const auto object = FromJson(R"({"Name": "Lamp", "Tag": 3, "Radius": 0.3, "Pos": [1, 2.5, -3],
                                     "ModelFileName": "Data/NoSuchModel.gltf", "CenterHight": 1})");
    const Json copied = Json::Parse(SceneEntryText::Entry(*object));
    ASSERT_TRUE(copied.IsObject());
    EXPECT_EQ(copied["ClassName"].StringValue(), "GameObject");
    EXPECT_EQ(copied["Name"].StringValue(), "Lamp");
    EXPECT_EQ(copied["Tag"].IntValue(), 3);
    // "CenterHight" is the key spelling this copy must use. Whole numbers are written with a
    // decimal: 1 becomes "1.0".
    EXPECT_EQ(copied["Radius"].Dump(), "0.3");
    EXPECT_EQ(copied["CenterHight"].Dump(), "1.0");
    EXPECT_EQ(copied["ModelFileName"].StringValue(), "Data/NoSuchModel.gltf");
    EXPECT_EQ(copied["Pos"].Dump(), "[1.0,2.5,-3.0]");
    EXPECT_EQ(copied["Scale"].Dump(), "[1.0,1.0,1.0]");
    // These keys are written even when the object has only their defaults.
    for (const char* key : {"Element", "IsActive", "Speed", "HP", "ParticleSize", "OutLineDraw", "Rot"}) {
        EXPECT_FALSE(copied[key].IsNull()) << key;
    }
}

TEST(EditorCopySettings, TheCopyPastedIntoASceneFileLoadsTheSameObject)
{
    const auto original = FromJson(R"({"Name": "Crate", "Tag": 12, "Element": 1, "HP": 3, "Radius": 1.25,
                                       "Pos": [4, 0.5, -2], "Rot": [0, 45, 0], "Scale": [1, 2, 1]})");
    // The scene is written into the build folder and removed at the end. The single copied entry
    // is wrapped in a "GameObjects" list.
    const std::string path = std::string(CORVANE_BINARY_DIR) + "/EditorPastedScene.json";
    {
        std::ofstream file(path);
        file << "{\"GameObjects\": [" << SceneEntryText::Entry(*original) << "]}";
    }
    SceneManager& scene = SceneManager::GetInstance();
    scene.LoadScene(path);
    ASSERT_EQ(scene.GetObjectList().size(), 1u);
    const GameObject& loaded = *scene.GetObjectList().front();
    EXPECT_EQ(loaded.name, "Crate");
    EXPECT_EQ(loaded.tag, 12u);
    EXPECT_EQ(loaded.element, 1);
    EXPECT_EQ(loaded.hp, 3);
    EXPECT_EQ(loaded.radius, 1.25f);
    ExpectMatrixNear(original->worldMatrix, loaded.worldMatrix, "loaded from the scene file");
    // Loading an empty path clears the singleton scene before the file is removed.
    scene.LoadScene("");
    std::remove(path.c_str());
}
