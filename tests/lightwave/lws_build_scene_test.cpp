/*
 * Checks how LightWave scene text turns into engine nodes, by writing small scenes and objects
 * into a fixture folder, reading them back and building them. BuiltScene does the write, read and
 * build in its constructor, and the tests then look at the finished scene through it. Items in the
 * text are numbered from 1 in file order while built nodes are indexed from 0, so a line that
 * names item 2 is checked against node(1). The expected values cover links between items, vertex
 * shifts by pivots, unit conversions, and what replaces or reports an object that does not load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/fog.h"
#include "engine/helper.h"
#include "engine/keyframes.h"
#include "engine/light.h"
#include "engine/mesh.h"
#include "engine/morph.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/surface.h"
#include "lightwave/cached_images.h"
#include "lightwave/fixture_files.h"
#include "lightwave/lws_reader.h"
#include "platform/load_failure.h"
#include "support/lws_text.h"

namespace {

// One triangle with corners at the given points.
std::vector<uint8_t> Triangle(QlnVector a, QlnVector b, QlnVector c, const char* surface = "Default")
{
    return TriangleObject({a, b, c}, surface);
}

// Several tests look at vertex 1, the corner at (1, 0, 0), where a shift along one axis shows as a
// plain change from 1, 0 or 0.
const std::vector<uint8_t> kUnitTriangle = Triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});

// Reads scene text and builds it into a fresh scene; the objects it names live in dir.
struct BuiltScene {
    QlnImageLoader* images = NewImageLoader();
    QlnScene* scene = new QlnScene;
    bool read = false, built = false;

    // Nothing is asserted here: the outcomes are kept in read and built for the test to check. The
    // scene file goes into the same folder as the fixture objects, which is what lets an object be
    // found beside its scene. Warnings are printed while this constructor runs, so a test that
    // wants them must start capturing before it creates the object.
    BuiltScene(const FixtureDir& dir, const std::string& text, const char* sceneFile = "scene.lws")
    {
        const std::string path = dir.Write(sceneFile, text);
        QlnLwsReader* reader = new QlnLwsReader;
        read = reader->Read(path.c_str());
        built = reader->BuildScene(scene, images);
        // The built scene has to stand without the reader, because the tests examine it after this
        // reference is gone.
        reader->Release();
    }
    ~BuiltScene()
    {
        // The scene goes first, while the image loader it was built with still exists.
        scene->Release();
        ReleaseImageLoader(images);
    }
    QlnNode* node(int i) const { return scene->Node(i); }
};

std::string Load(const std::string& file) { return "LoadObject " + file; }

class LwsBuildScene : public ::testing::Test {
protected:
    // Keep dir declared before tri: members are initialised in declaration order, and tri is
    // written through dir.
    FixtureDir dir{"lws_build_fixtures"};
    std::string tri = dir.Write("tri.lwo", kUnitTriangle);
};

// A mesh is shifted by its own pivot plus those of its ancestors. Object 1 moves by -1 in y;
// object 2 has pivot 2 under a parent with pivot 1, so it moves by -3; object 3 has no pivot of
// its own but still inherits the -3.
TEST_F(LwsBuildScene, ParentChainShiftsVerticesByTheAccumulatedPivots)
{
    BuiltScene s(dir,
                 LwsText({Load(tri).c_str(), "PivotPoint 0 1 0", "", Load(tri).c_str(), "ParentObject 1",
                          "PivotPoint 0 2 0", "", Load(tri).c_str(), "ParentObject 2", ""}));
    ASSERT_TRUE(s.built);
    ASSERT_EQ(s.scene->MeshCount(), 3);
    EXPECT_EQ(s.scene->RootCount(), 1);
    EXPECT_EQ(s.scene->Root(0), s.node(0));
    EXPECT_EQ(s.node(1)->Parent(), s.node(0));
    EXPECT_EQ(s.node(2)->Parent(), s.node(1));
    const float expectedY[] = {-1, -3, -3}; // vertex 1 is (1, 0, 0) before the shift
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(s.scene->Mesh(i)->Vertex(1).x, 1);
        EXPECT_FLOAT_EQ(s.scene->Mesh(i)->Vertex(1).y, expectedY[i]);
    }
    EXPECT_STREQ(s.node(2)->Name(), "lws_obj_2");
    // Bounds are computed after the shift.
    EXPECT_FLOAT_EQ(s.scene->Mesh(1)->BoundingRadius(), 3);
}

// The null's pivot of 1 in x takes the child's vertices 0 and 1 from x = 0 and 1 to -1 and 0. The
// null has no vertices to shift, so it keeps its position at 0 and stores the pivot as given.
TEST_F(LwsBuildScene, NullPivotMovesItsChildMeshButNotItself)
{
    BuiltScene s(dir,
                 LwsText({"AddNullObject Pivot", "PivotPoint 1 0 0", "", Load(tri).c_str(), "ParentObject 1", ""}));
    ASSERT_EQ(s.scene->HelperCount(), 1);
    const QlnMesh* mesh = s.scene->Mesh(0);
    EXPECT_FLOAT_EQ(mesh->Vertex(0).x, -1);
    EXPECT_FLOAT_EQ(mesh->Vertex(1).x, 0);
    EXPECT_FLOAT_EQ(s.scene->Helper(0)->Position().x, 0);
    EXPECT_FLOAT_EQ(s.scene->Helper(0)->Pivot().x, 1);
    EXPECT_STREQ(s.scene->Helper(0)->Name(), "lws_null_0");
}

TEST_F(LwsBuildScene, ObjectsUnseenByRaysBecomeSpritesOfHalfTheBoxDiagonal)
{
    const std::string cube = dir.Write("cube.lwo", Triangle({-1, -1, -1}, {1, 1, 1}, {0, 0, 0}, "Glow"));
    // This box also measures 2 by 2 by 2 but lies away from the origin. It must give the same size
    // as the cube, half of sqrt(12) or about 1.732, which shows that the size comes from the box's
    // extents and not from distances to the origin.
    const std::string offset = dir.Write("offset.lwo", Triangle({-3, 0, 0}, {-1, 2, 2}, {-2, 1, 1}));
    // A lone point and no polygons: the object still has to become a sprite, but it has no face
    // from which a surface could be taken.
    const std::string points = dir.Write("points.lwo", LwobWriter().Begin("PNTS").Vec(0, 0, 0).End().Bytes());
    BuiltScene s(dir,
                 LwsText({Load(cube).c_str(), "UnseenByRays 1", "", Load(offset).c_str(), "UnseenByRays 1", "",
                          Load(points).c_str(), "UnseenByRays 1", ""}));
    EXPECT_EQ(s.scene->MeshCount(), 0);
    ASSERT_EQ(s.scene->ParticleSystemCount(), 3);
    ASSERT_EQ(s.scene->NodeCount(), 3);
    const auto* glow = static_cast<const QlnSprite*>(s.scene->ParticleSystem(0));
    EXPECT_NEAR(glow->Size(), std::sqrt(12.0f) * 0.5f, 1e-5);
    ASSERT_NE(glow->Surface(), nullptr);
    EXPECT_STREQ(glow->Surface()->Name(), "Glow");
    EXPECT_EQ(s.scene->FindSurface("Glow"), glow->Surface()); // the surface reached the scene
    EXPECT_NEAR(static_cast<const QlnSprite*>(s.scene->ParticleSystem(1))->Size(), 1.7320508f, 1e-5);
    // No triangles: no surface to take.
    EXPECT_EQ(static_cast<const QlnSprite*>(s.scene->ParticleSystem(2))->Surface(), nullptr);
    EXPECT_STREQ(s.node(1)->Name(), "lws_obj_1");
}

TEST_F(LwsBuildScene, CameraLooksAtItsTargetAndZoomsByDefault)
{
    BuiltScene s(dir,
                 LwsText({Load(tri).c_str(), "", Load(tri).c_str(), "", "ShowCamera", "TargetObject 2", "",
                          "ShowCamera", "ZoomFactor 2", "TargetObject -3", ""}));
    ASSERT_EQ(s.scene->CameraCount(), 2);
    EXPECT_EQ(s.scene->Camera(0)->Target(), s.node(1));
    // The field of view is pi divided by the zoom factor. The first camera has no ZoomFactor line
    // and gets the default of 3.2; the second gives 2 and so sees half of pi.
    EXPECT_FLOAT_EQ(s.scene->Camera(0)->FieldOfView(), 3.1415927f / 3.2f);
    EXPECT_EQ(s.scene->Camera(1)->Target(), nullptr);
    EXPECT_FLOAT_EQ(s.scene->Camera(1)->FieldOfView(), 3.1415927f / 2);
}

TEST_F(LwsBuildScene, NumbersOutsideTheItemsLinkNothing)
{
    // The scene has five items, so 9 is past the end, and -1, -4 and 0 lie below the first number.
    // Object 3 names itself as parent. The light uses the two limits of a 32-bit integer, where
    // turning the number into an index by subtracting 1 before checking its range would overflow.
    // The two lines after Metamorph are the morph's target number and its surface flag, whatever
    // word they start with.
    BuiltScene s(dir,
                 LwsText({Load(tri).c_str(),
                          "ParentObject 9",
                          "Metamorph 0.5",
                          "x 9",
                          "x 0",
                          "",
                          Load(tri).c_str(),
                          "ParentObject -1",
                          "Metamorph 0.5",
                          "x -4",
                          "x 0",
                          "",
                          Load(tri).c_str(),
                          "ParentObject 3",
                          "",
                          "AddLight",
                          "ParentObject 2147483647",
                          "TargetObject -2147483648",
                          "",
                          "ShowCamera",
                          "TargetObject 0",
                          ""}));
    ASSERT_TRUE(s.built);
    ASSERT_EQ(s.scene->NodeCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.node(i)->Parent(), nullptr) << i;
        EXPECT_EQ(s.node(i)->Target(), nullptr) << i;
    }
    EXPECT_EQ(s.scene->RootCount(), 5); // the self-parented object stays a root
    EXPECT_EQ(s.scene->Mesh(0)->Morph(), nullptr);
    EXPECT_EQ(s.scene->Mesh(1)->Morph(), nullptr);
}

TEST_F(LwsBuildScene, ParentLoopsAreRefused)
{
    BuiltScene s(dir, LwsText({Load(tri).c_str(), "ParentObject 2", "", Load(tri).c_str(), "ParentObject 1", ""}));
    // Object 1 keeps its link to object 2. The link back from object 2 would close the loop, so it
    // is dropped, and object 2 becomes the single root.
    EXPECT_EQ(s.node(1)->Parent(), nullptr);
    EXPECT_EQ(s.node(0)->Parent(), s.node(1));
    EXPECT_EQ(s.scene->RootCount(), 1);
}

TEST_F(LwsBuildScene, MorphTakesItsRestShapeBeforeThePivotShift)
{
    const std::string big = dir.Write("big.lwo", Triangle({0, 0, 0}, {2, 0, 0}, {0, 2, 0}));
    // Items are numbered across kinds: the small triangle is 1, the big one 2, the light 3 and the
    // last object 4. The last object's morph therefore names the light, while its mesh is number 2
    // among the meshes because the light is not counted there.
    BuiltScene s(
        dir,
        LwsText({Load(tri).c_str(), "PivotPoint 0 0 5", "Metamorph 0.25", "MorphTarget 2", "MorphSurfaces 0", "",
                 Load(big).c_str(), "", "AddLight", "", Load(tri).c_str(), "Metamorph 1", "x 3", "x 0", ""}));
    QlnMorph* morph = s.scene->Mesh(0)->Morph();
    ASSERT_NE(morph, nullptr);
    EXPECT_EQ(morph->Target(), s.scene->Mesh(1));
    EXPECT_FLOAT_EQ(morph->Amount(), 0.25f);
    EXPECT_FLOAT_EQ(s.scene->Mesh(0)->Vertex(1).z, -5); // shifted by the pivot
    // Update writes the vertices anew from the rest shape, so the pivot shift seen above
    // disappears. In x the result is 1 + 0.25 * (2 - 1) = 1.25. In z both shapes are at 0; a rest
    // shape taken after the shift would give -5 + 0.25 * 5 = -3.75 instead.
    morph->Update(0);
    // A quarter of the way from the unshifted rest shape to the target's vertex.
    EXPECT_FLOAT_EQ(s.scene->Mesh(0)->Vertex(1).x, 1.25f);
    EXPECT_FLOAT_EQ(s.scene->Mesh(0)->Vertex(1).z, 0);
    EXPECT_EQ(s.scene->Mesh(2)->Morph(), nullptr); // a light is no morph target
    s.scene->Mesh(0)->SetMorph(nullptr);           // a mesh and its morph hold each other: break the cycle
}

TEST_F(LwsBuildScene, FogOnlyForANonZeroFogType)
{
    // Type 0 makes no fog even though a colour and both distances are given.
    BuiltScene none(dir, LwsText({"FogType 0", "FogColor 255 0 0", "FogMinDist 10", "FogMaxDist 50"}));
    EXPECT_EQ(none.scene->Fog(), nullptr);
    // The envelope has one value per key and two keys, 40 at frame 0 and 60 at frame 100, and
    // becomes the channel for the fog's end. Colour parts are divided by 255, so 51 becomes 0.2.
    BuiltScene fog(dir,
                   LwsText({"FogType 1", "FogColor 255 0 51", "FogMinDist 10", "FogMaxDist (envelope)", "1", "2", "40",
                            "0 0 0 0 0", "60", "100 0 0 0 0", "End 1"}));
    ASSERT_NE(fog.scene->Fog(), nullptr);
    const QlnFog* f = fog.scene->Fog();
    EXPECT_FLOAT_EQ(f->Start(), 10);
    EXPECT_FLOAT_EQ(f->Color().r, 1);
    EXPECT_NEAR(f->Color().b, 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(f->Color().a, 1);
    ASSERT_NE(f->EndChannel(), nullptr);
    EXPECT_STREQ(f->EndChannel()->Name(), "qln3d_envelope");
    EXPECT_FLOAT_EQ(f->EndChannel()->Evaluate(100)[0], 60);
    BuiltScene plain(dir, LwsText({"FogType 1", "FogMinDist 10", "FogMaxDist 50"}));
    EXPECT_FLOAT_EQ(plain.scene->Fog()->End(), 50);
}

TEST_F(LwsBuildScene, LightsMapTypeColourIntensityAndRange)
{
    BuiltScene s(dir,
                 LwsText({"AddLight",
                          "LightType 0",
                          "LightColor 255 0 51",
                          "LgtIntensity 0.5",
                          "LightRange 40",
                          "",
                          "AddLight",
                          "LightType 1",
                          "",
                          "AddLight",
                          "LightType 2",
                          "LightRange (envelope)",
                          "1",
                          "1",
                          "12",
                          "0 0 0 0 0",
                          "End 1",
                          "",
                          "AddLight",
                          "LightType 7",
                          "",
                          "AddLight",
                          ""}));
    ASSERT_EQ(s.scene->LightCount(), 5);
    // Scene types 0, 1 and 2 map to engine types 2, 1 and 4. The unknown type 7 is treated like 0,
    // and the last light, which has no LightType line, comes out like type 1.
    const int32_t expected[] = {2, 1, 4, 2, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.scene->Light(i)->LightType(), expected[i]) << i;
    const QlnLight* first = s.scene->Light(0);
    EXPECT_FLOAT_EQ(first->DiffuseColor().r, 1);
    EXPECT_NEAR(first->DiffuseColor().b, 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(first->DiffuseColor().a, 1);
    EXPECT_FLOAT_EQ(first->AmbientColor().r, 0);
    EXPECT_FLOAT_EQ(first->AmbientColor().a, 1);
    EXPECT_FLOAT_EQ(first->DiffuseLevel(), 0.5f);
    EXPECT_FLOAT_EQ(first->Range(), 40);
    ASSERT_NE(s.scene->Light(2)->RangeChannel(), nullptr);
    EXPECT_FLOAT_EQ(s.scene->Light(2)->RangeChannel()->Evaluate(0)[0], 12);
    EXPECT_STREQ(s.scene->Light(4)->Name(), "lws_light_4");
}

// The nine values of a key are position, rotation and scale, three each. The file gives rotation
// as heading, pitch, bank in degrees, here 90 45 -30; the channel holds pitch, heading, bank in
// radians, so 45 degrees comes first as 0.785. The line after the values holds the frame, the
// linear flag, tension, continuity and bias. Key times stay in frames: frame 20 gives time 20, not
// a number of seconds.
TEST_F(LwsBuildScene, MotionsBecomeChannelsWithRotationsInRadians)
{
    BuiltScene s(dir,
                 LwsText({Load(tri).c_str(), "ObjectMotion", "9", "2", "1 2 3 90 45 -30 2 2 2", "0 0 0.5 0.25 -0.5",
                          "4 5 6 0 0 0 1 1 1", "20 0 0 0 0", "End 1", "UnseenByCamera 1", "UnaffectedByFog 1", ""}));
    const QlnMesh* mesh = s.scene->Mesh(0);
    ASSERT_NE(mesh->RotationChannel(), nullptr);
    const QlnKeyframes& rotation = *mesh->RotationChannel();
    EXPECT_EQ(rotation.KeyCount(), 2);
    EXPECT_EQ(rotation.ChannelCount(), 3);
    EXPECT_STREQ(rotation.Name(), "qln3d_keyframe");
    EXPECT_NEAR(rotation.Key(0).values[0], 0.7853982f, 1e-6);  // pitch
    EXPECT_NEAR(rotation.Key(0).values[1], 1.5707963f, 1e-6);  // heading
    EXPECT_NEAR(rotation.Key(0).values[2], -0.5235988f, 1e-6); // bank
    EXPECT_FLOAT_EQ(rotation.Key(0).tension, 0.5f);
    EXPECT_FLOAT_EQ(rotation.Key(0).continuity, 0.25f);
    EXPECT_FLOAT_EQ(rotation.Key(0).bias, -0.5f);
    EXPECT_FLOAT_EQ(rotation.Key(1).time, 20);
    EXPECT_FLOAT_EQ(mesh->PositionChannel()->Key(1).values[1], 5);
    EXPECT_FLOAT_EQ(mesh->ScaleChannel()->Key(0).values[2], 2);
    EXPECT_EQ(mesh->Flags(), kQlnMeshHidden | kQlnMeshNoFog);
}

// An object that loads under neither name keeps its item number as a null item with its pivot,
// so the items after it link to the items the scene file names.
TEST_F(LwsBuildScene, MissingObjectsAreTriedBesideTheSceneThenStoodInForByANullItem)
{
    // "elsewhere\tri.lwo" is missing as named but exists beside the scene file.
    testing::internal::CaptureStderr();
    // The item numbers are 1 for the triangle found beside the scene, 2 for the missing object, 3
    // for the mesh, 4 for the light and 5 for the camera. If the missing object were simply
    // skipped, the later numbers would slip by one and the light's parent 3 would no longer mean
    // the mesh.
    BuiltScene s(dir,
                 LwsText({"LoadObject elsewhere\\tri.lwo", "", "LoadObject nowhere\\gone.lwo", "PivotPoint 1 0 0", "",
                          Load(tri).c_str(), "ParentObject 2", "", "AddLight", "ParentObject 3", "", "ShowCamera",
                          "TargetObject 3", ""}));
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s.built);
    EXPECT_EQ(s.scene->MeshCount(), 2);
    ASSERT_EQ(s.scene->NodeCount(), 5);
    QlnNode* placeholder = s.node(1);
    ASSERT_EQ(placeholder->GetType(), kQlnNodeHelper);
    // The placeholder is a helper but is named as the object it replaces, not as a null.
    EXPECT_STREQ(placeholder->Name(), "lws_obj_1");
    EXPECT_EQ(s.scene->HelperCount(), 1);
    EXPECT_EQ(s.node(2)->GetType(), kQlnNodeMesh);
    EXPECT_EQ(s.node(2)->Parent(), placeholder);
    // The stand-in's pivot still moves the vertices of what hangs from it.
    EXPECT_FLOAT_EQ(static_cast<QlnMesh*>(s.node(2))->Vertex(1).x, 0);
    EXPECT_EQ(s.node(3)->GetType(), kQlnNodeLight);
    EXPECT_EQ(s.node(3)->Parent(), s.node(2));
    EXPECT_EQ(s.node(4)->Target(), s.node(2));
    EXPECT_NE(warnings.find("object nowhere/gone.lwo: not found"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("; a null item stands in for it\n"), std::string::npos) << warnings;
}

// Two triangles on surfaces a and b, both textured with the same picture.
std::vector<uint8_t> TexturedTwice(const char* image, const char* a, const char* b)
{
    LwobWriter w;
    w.Begin("PNTS").Vec(0, 0, 0).Vec(1, 0, 0).Vec(0, 1, 0).End();
    w.Begin("SRFS").Str(a).Str(b).End();
    // Polygon surface numbers count from 1 into the SRFS names, so the two triangles use a and b.
    // Both surfaces need a face, since the tests look for pictures reached through the object's
    // surfaces.
    w.Begin("POLS").Polygon({0, 1, 2}, 1).Polygon({0, 2, 1}, 2).End();
    for (const char* surface : {a, b}) {
        w.Begin("SURF").Str(surface);
        // Passing true opens a chunk nested inside SURF, so the last End in the loop closes SURF
        // itself. TIMG follows the CTEX that it belongs to.
        w.Begin("CTEX", true).Str("Planar Image Map").End();
        w.Begin("TIMG", true).Str(image).End();
        w.End();
    }
    return w.Bytes();
}

// Searching restarts one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// What does not load is said on standard error with its reason: each object left out, and each
// texture picture once per object (the surface is then drawn without it). The record keeps the
// last object's failure, not a picture's.
TEST_F(LwsBuildScene, ObjectsAndPicturesThatDoNotLoadAreWarnedOfWithTheirReason)
{
    const std::string first = dir.Write("first.lwo", TexturedTwice("pictures\\gone.jpg", "A", "B"));
    // Surfaces of other names: the scene shares A and B, which are built once.
    const std::string second = dir.Write("second.lwo", TexturedTwice("pictures\\gone.jpg", "C", "D"));
    // Only the file's form type and a tag list are written, since the object is to be refused for
    // being LWO2 and not for its contents.
    LwobWriter lwo2("LWO2");
    lwo2.Begin("TAGS").Str("Default").End();
    dir.Write("new.lwo", lwo2.Bytes());
    testing::internal::CaptureStderr();
    BuiltScene s(dir,
                 LwsText({Load(first).c_str(), "", Load(second).c_str(), "", "LoadObject new.lwo", "",
                          "LoadObject gone.lwo", ""}));
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(s.built);
    EXPECT_EQ(s.scene->MeshCount(), 2);
    const std::string slashed = QlnSlashedName(first.c_str());
    // Messages use forward slashes, so the folder prefix is taken from the slashed name, up to and
    // including its first slash. This relies on the fixtures lying one folder deep.
    const std::string folder = slashed.substr(0, slashed.find('/') + 1);
    // Four lines in all: one picture warning for each of the two loaded objects, although each
    // uses the picture on two surfaces, and one warning for each of the two objects that fail.
    // Counting line ends as well as prefixes shows that nothing else was printed.
    EXPECT_EQ(Count(warnings, "\n"), 4u) << warnings;
    EXPECT_EQ(Count(warnings, "kelvara: warning: "), 4u) << warnings;
    EXPECT_EQ(Count(warnings,
                    folder + "first.lwo: texture image pictures/gone.jpg: not found (nor as " + folder
                        + "gone.jpg); the surface is drawn without it\n"),
              1u)
        << warnings;
    EXPECT_EQ(Count(warnings, folder + "second.lwo: texture image pictures/gone.jpg"), 1u) << warnings;
    EXPECT_EQ(Count(warnings,
                    folder + "scene.lws: object " + folder
                        + "new.lwo: LWO2 objects (LightWave 6 and later) are not supported: only LWOB; "
                          "a null item stands in for it\n"),
              1u)
        << warnings;
    EXPECT_EQ(Count(warnings, folder + "scene.lws: object gone.lwo: not found (nor as " + folder + "gone.lwo)"), 1u)
        << warnings;
    // The picture failures and the LWO2 refusal must not be left in the record: the object named
    // last in the scene, gone.lwo, is the one it holds.
    EXPECT_EQ(QlnLastLoadFailure().Describe(), "gone.lwo: not found (nor as " + folder + "gone.lwo)");
    EXPECT_EQ(s.scene->Mesh(0)->Face(0).surface->ColorTexture(), nullptr);
}

// A refused build must leave the scene empty and the reader usable, so the same reader and scene
// are used again for the final call, which succeeds and adds the one light.
TEST_F(LwsBuildScene, RefusesWithoutSceneLoaderOrRead)
{
    QlnLwsReader* reader = new QlnLwsReader;
    QlnScene* scene = new QlnScene;
    QlnImageLoader* images = NewImageLoader();
    EXPECT_FALSE(reader->BuildScene(scene, images)); // nothing read
    const std::string text = LwsText({"AddLight", ""});
    ASSERT_TRUE(reader->ReadMemory(text.data(), static_cast<int32_t>(text.size()), "x.lws"));
    EXPECT_FALSE(reader->BuildScene(nullptr, images));
    EXPECT_FALSE(reader->BuildScene(scene, nullptr));
    EXPECT_EQ(scene->NodeCount(), 0);
    EXPECT_TRUE(reader->BuildScene(scene, images));
    EXPECT_EQ(scene->LightCount(), 1);
    reader->Release();
    scene->Release();
    ReleaseImageLoader(images);
}

} // namespace
