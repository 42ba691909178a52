// The three stages' layouts, built with StageBuilder: each stage's rooms and encounters, its
// collision model, its Deco model and its look (StageLook's tile pictures and sky).
#include "StageModels.h"

#include "AssetFiles.h"
#include "StageBuilder.h"
#include "StageLook.h"

#include <algorithm>
#include <cstdio>
#include <string>

// The three stages are modelled in world coordinates (the scene places them without any
// translation), one node per floor, wall, rail or ramp so that the game's per-mesh box tests
// can reject most of the level before looking at triangles. Every stage has two models:
//   StageN.gltf      the solid level (tag StageObject in the scene: floors, walls, cover)
//   StageNDeco.gltf  decoration that nothing collides with (wall caps, rock undersides,
//                    crystals, arches, lamps)
// The layouts here and the positions in Data/Json/Scene/StageN.json belong together: the
// comments name the encounters the scene places in each room, and the data check test walks
// every placed character down onto these floors. Each stage ends in a boss arena.

namespace {

// Stage 1 teaches, one idea per room, and nothing can be fallen from: every floor is walled.
//   plaza (start 0, 0, 0)  x -14..14, z -12..40   y 0   a calm start
//   first hall             x -10..10, z 40..104   y 0   walk and shoot: four Dark walkers
//   lantern gallery        x -16..16, z 104..156  y 0   absorb: two Light cannons fire down the
//                                                      entry lane, which is paved Light
//   stair                  x 6..16,   z 156..182  y 0 -> 2 (ramp z 170..182)
//   switch court           x -14..16, z 182..236  y 2   switch: a Dark floor at the top of the
//                                                      stair, four Light walkers
//   passage                x -14..-4, z 236..250  y 2
//   pack hall              x -20..20, z 250..300  y 2   the sword fan: a Light cannon and floor
//                                                      to charge at, five Dark walkers that wake
//                                                      together
//   cloister               x -24..24, z 300..352  y 2   round a solid core (x -12..12, z 312..340)
//                                                      from its south-west door to its north-east
//                                                      one, walkers of both elements at its sides
//   lift hall              x 10..26,  z 352..372  y 2   a lift in a walled shaft (z 372..376)
//   crossing               x -20..20, z 376..416  y 8   a Light and a Dark floor side by side
//                                                      before walkers of both elements
//   colonnade              x -16..16, z 416..466  y 8   walkers of both elements among pillars
//   terrace                x -12..12, z 466..502  y 8   all of it once more: three walkers
//   gate                   x -6..6,   z 502..516  y 8
//   arena                  x -30..30, z 516..576  y 8   centre (0, 8, 546), boss at
//                                                      (0, 8.06, 554) on the inlay
bool WriteStage1(const std::string& folder)
{
    const Openings plaza = Openings().North(-10, 10);
    const Openings hall = Openings().OpenSouth().OpenNorth();
    const Openings gallery = Openings().South(-10, 10).North(6, 16);
    const Openings stair = Openings().OpenSouth().OpenNorth();
    const Openings court = Openings().South(6, 16).North(-14, -4);
    const Openings passage = Openings().OpenSouth().OpenNorth();
    const Openings pack = Openings().South(-14, -4).North(-18, -12);
    const Openings cloister = Openings().South(-18, -12).North(12, 24);
    const Openings liftHall = Openings().South(12, 24).North(16, 20);
    const Openings crossing = Openings().South(16, 20).North(-6, 6);
    const Openings colonnade = Openings().South(-6, 6).North(-6, 6);
    const Openings terrace = Openings().South(-6, 6).North(-6, 6);
    const Openings gate = Openings().OpenSouth().OpenNorth();

    StageBuilder s;
    s.WalledFloor("PlazaFloor", -14, 14, -12, 40, 0, FloorLight, WallLight, 7, plaza);
    s.WalledFloor("HallFloor", -10, 10, 40, 104, 0, FloorLight, WallLight, 8, hall);
    s.Block("HallCoverWest", -7, -3, 0, 1.6f, 55, 56, WallLight);
    s.Block("HallCoverEast", 3, 7, 0, 1.6f, 70, 71, WallLight);
    s.Block("HallCoverMiddle", -2, 2, 0, 1.6f, 88, 89, WallLight);
    s.WalledFloor("GalleryFloor", -16, 16, 104, 156, 0, FloorLight, WallLight, 8, gallery);
    s.Block("GalleryCoverWest", -12, -8, 0, 1.6f, 126, 127, WallLight);
    s.Block("GalleryCoverEast", 6, 12, 0, 1.6f, 132, 133, WallLight);
    s.WalledFloor("StairFloor", 6, 16, 156, 170, 0, FloorLight, WallLight, 8, stair);
    s.RampZ("StairRamp", 6, 16, 170, 182, 0, 2, FloorLight, 1);
    s.Block("StairRampWallWest", 5, 6, -1, 10, 170, 182, WallLight);
    s.Block("StairRampWallEast", 16, 17, -1, 10, 170, 182, WallLight);
    s.WalledFloor("CourtFloor", -14, 16, 182, 236, 2, FloorDark, WallDark, 8, court, 3);
    s.Block("CourtCoverWest", -4, 0, 2, 3.6f, 198, 199, WallDark);
    s.Block("CourtCoverEast", 4, 8, 2, 3.6f, 214, 215, WallDark);
    s.WalledFloor("PassageFloor", -14, -4, 236, 250, 2, FloorDark, WallDark, 8, passage, 3);
    s.WalledFloor("PackHallFloor", -20, 20, 250, 300, 2, FloorLight, WallLight, 8, pack, 3);
    s.Block("PackHallCover", -4, 0, 2, 3.6f, 270, 271, WallLight);
    s.WalledFloor("CloisterFloor", -24, 24, 300, 352, 2, FloorDark, WallDark, 8, cloister, 3);
    s.Block("CloisterCore", -12, 12, -1, 12, 312, 340, WallLight);
    s.WalledFloor("LiftHallFloor", 10, 26, 352, 372, 2, FloorLight, WallLight, 8, liftHall, 3);
    // The shaft: walls beside the lift up to the crossing's walls, and a foot under the
    // crossing's floor behind it.
    s.Block("ShaftWallWest", 15, 16, -1, 16, 372, 376, WallLight);
    s.Block("ShaftWallEast", 20, 21, -1, 16, 372, 376, WallLight);
    s.Block("ShaftFoot", 16, 20, -1, 5, 376, 377, WallLight);
    s.WalledFloor("CrossingFloor", -20, 20, 376, 416, 8, FloorLight, WallLight, 8, crossing, 3);
    s.Block("CrossingCoverWest", -14, -10, 8, 9.6f, 402, 403, WallLight);
    s.Block("CrossingCoverEast", 10, 14, 8, 9.6f, 402, 403, WallLight);
    s.WalledFloor("ColonnadeFloor", -16, 16, 416, 466, 8, FloorDark, WallDark, 8, colonnade, 3);
    for (int row = 0; row < 3; ++row) {
        const float z = 426.0f + 15.0f * static_cast<float>(row);
        s.Block("ColumnWest" + std::to_string(row + 1), -9, -7, 8, 16, z - 1, z + 1, WallLight);
        s.Block("ColumnEast" + std::to_string(row + 1), 7, 9, 8, 16, z - 1, z + 1, WallLight);
    }
    s.WalledFloor("TerraceFloor", -12, 12, 466, 502, 8, FloorDark, WallDark, 8, terrace, 3);
    s.Block("TerraceCover", -2, 2, 8, 9.6f, 484, 485, WallDark);
    s.WalledFloor("GateFloor", -6, 6, 502, 516, 8, FloorDark, WallDark, 8, gate, 3);

    s.Floor("ArenaFloor", -30, 30, 516, 576, 8, FloorLight, 3);
    s.Block("ArenaInlayDark", -14, 14, 8, 8.06f, 532, 562, FloorDark);
    s.Block("ArenaInlayLight", -8, 8, 8.06f, 8.12f, 536, 550, FloorLight);
    s.ArenaWalls(-31, 31, 515, 577, 5, 15, 6, WallLight);
    s.ArenaPillars(10, 542, 560, 8, 14, WallDark);
    if (!s.Write(folder + "/Stage1.gltf"))
        return false;

    StageBuilder d;
    d.WallCaps("PlazaFloor", -14, 14, -12, 40, 0, TrimGold, 7, plaza);
    d.WallCaps("HallFloor", -10, 10, 40, 104, 0, TrimGold, 8, hall);
    d.WallCaps("GalleryFloor", -16, 16, 104, 156, 0, TrimGold, 8, gallery);
    d.WallCaps("StairFloor", 6, 16, 156, 170, 0, TrimGold, 8, stair);
    d.Block("StairRampCapWest", 4.9f, 6.1f, 10, 10.3f, 170, 182, TrimGold);
    d.Block("StairRampCapEast", 15.9f, 17.1f, 10, 10.3f, 170, 182, TrimGold);
    d.WallCaps("CourtFloor", -14, 16, 182, 236, 2, TrimViolet, 8, court);
    d.WallCaps("PassageFloor", -14, -4, 236, 250, 2, TrimViolet, 8, passage);
    d.WallCaps("PackHallFloor", -20, 20, 250, 300, 2, TrimGold, 8, pack);
    d.WallCaps("CloisterFloor", -24, 24, 300, 352, 2, TrimViolet, 8, cloister);
    d.Block("CloisterCoreCap", -12.1f, 12.1f, 12, 12.3f, 311.9f, 340.1f, TrimGold);
    d.WallCaps("LiftHallFloor", 10, 26, 352, 372, 2, TrimGold, 8, liftHall);
    d.WallCaps("CrossingFloor", -20, 20, 376, 416, 8, TrimGold, 8, crossing);
    d.WallCaps("ColonnadeFloor", -16, 16, 416, 466, 8, TrimViolet, 8, colonnade);
    d.WallCaps("TerraceFloor", -12, 12, 466, 502, 8, TrimViolet, 8, terrace);
    d.WallCaps("GateFloor", -6, 6, 502, 516, 8, TrimViolet, 8, gate);
    d.ArenaCaps(-31, 31, 515, 577, 15, TrimGold);
    d.Arch("PlazaArch", -10, 10, 40.5f, 0, 8, WallLight, TrimGold);
    d.Arch("GalleryArch", -10, 10, 103.5f, 0, 8, WallLight, TrimGold);
    d.Arch("StairArch", 6, 16, 155.5f, 0, 8, WallLight, TrimGold);
    d.Arch("CourtArch", 6, 16, 181.5f, 2, 8, WallDark, TrimViolet);
    d.Arch("PackHallArch", -14, -4, 249.5f, 2, 8, WallLight, TrimGold);
    d.Arch("CloisterArch", -18, -12, 299.5f, 2, 8, WallDark, TrimViolet);
    d.Arch("ColonnadeArch", -6, 6, 415.5f, 8, 8, WallDark, TrimViolet);
    d.Arch("GateArch", -6, 6, 515.5f, 8, 8, WallDark, TrimViolet);
    d.Crystal("CrystalPlazaWest", -12, 0, -9, 4, TrimGold);
    d.Crystal("CrystalPlazaEast", 12, 0, -9, 4, TrimGold);
    d.Lamp("LampGalleryWest", -14.5f, 108, 0, 3, WallLight, TrimGold);
    d.Lamp("LampGalleryEast", 14.5f, 108, 0, 3, WallLight, TrimGold);
    d.Crystal("CrystalCourtNE", 14, 2, 233, 5, TrimViolet);
    d.Crystal("CrystalCourtSW", -12, 2, 185, 4, TrimViolet);
    d.Crystal("CrystalPackNE", 18, 2, 297, 5, TrimGold);
    d.Crystal("CrystalPackNW", -18, 2, 297, 5, TrimGold);
    d.Crystal("CrystalCloisterSW", -22, 2, 302, 4, TrimViolet);
    d.Crystal("CrystalCloisterNW", -22, 2, 350, 4, TrimViolet);
    d.Lamp("LampLiftHallWest", 11.5f, 370, 2, 3, WallLight, TrimGold);
    d.Lamp("LampLiftHallEast", 24.5f, 370, 2, 3, WallLight, TrimGold);
    d.Crystal("CrystalCrossingNW", -18, 8, 414, 5, TrimGold);
    d.Crystal("CrystalCrossingNE", 18, 8, 414, 5, TrimViolet);
    d.Lamp("LampColonnadeWest", -14.5f, 464, 8, 3, WallDark, TrimViolet);
    d.Lamp("LampColonnadeEast", 14.5f, 464, 8, 3, WallDark, TrimViolet);
    d.Lamp("LampTerraceWest", -10.5f, 500, 8, 3, WallDark, TrimViolet);
    d.Lamp("LampTerraceEast", 10.5f, 500, 8, 3, WallDark, TrimViolet);
    d.Crystal("CrystalArenaNW", -27, 8, 573, 6, TrimViolet);
    d.Crystal("CrystalArenaNE", 27, 8, 573, 6, TrimGold);
    return d.Write(folder + "/Stage1Deco.gltf");
}

// Stage 2 mixes elements and heights: floating isles over the void, railed on their sides.
// The openings in the rails are the places to jump (gaps of 5, at most 1.5 up) or to board a
// lift (exactly as wide as the 4 x 4 lift, so no sliver of void is left beside it).
//   isle A (start 0, 0, 0)  x -12..12, z -12..24   y 0
//   isle B                  x -10..10, z 29..60    y 0     a walker of each element, a flier
//   isle C                  x -10..10, z 66..96    y 1.5   a Dark spin cannon; its Dark floor
//                                                          absorbs the ring
//   lift 1                  (0, z 98), y 1.5 -> 9.5
//   isle D                  x -10..10, z 100..130  y 9.5   a flier and a walker
//   lift 2                  across z 130..150 at y 9.5, fliers on both sides
//   isle E                  x -12..12, z 150..166  y 9.5
//   stepping stones         z 171..180 (9.5), 185..194 (10.5), 199..208 (11.5): the flier
//                           gallery, four fliers over the void on both sides
//   isle G                  x -14..14, z 213..250  y 12.5  two walkers; the two on ledge H
//                                                          above wake as well
//   lift 3                  (0, z 252), y 12.5 -> 19.5
//   ledge H                 x -14..14, z 254..284  y 19.5
//   cannon walk             x -4..4,   z 284..334  y 19.5  open to the west, where three
//                           cannons fire across the void from ledge J (x -28..-20); floating
//                           boxes drift between as cover
//   isle K                  x -10..10, z 334..360  y 19.5  two walkers
//   isle L                  x -14..14, z 365..401  y 19.5  the spin garden: a Light spin cannon
//                                                          between two Light floors that absorb
//                                                          its ring, Dark walkers, a flier
//   lift 4                  (0, z 403), y 19.5 -> 26.5
//   isle M                  x -10..10, z 405..431  y 26.5  two walkers
//   stepping stones         z 436..445 (27), 450..459 (27.5), fliers over the void
//   isle N                  x -12..12, z 464..512  y 28    a cannon of each element firing
//                                                          down it, four walkers
//   bridge                  x -5..5,   z 512..524
//   arena                   x -28..28, z 524..580  y 28    boss at (0, 28.06, 558)
bool WriteStage2(const std::string& folder)
{
    StageBuilder s;
    s.RailedFloor("IslandA", -12, 12, -12, 24, 0, FloorLight, TrimGold, Openings().North(-4, 4));
    s.RailedFloor("IslandB", -10, 10, 29, 60, 0, FloorDark, TrimViolet, Openings().South(-4, 4).North(-4, 4));
    s.Block("IslandBCover", -1.5f, 1.5f, 0, 1.6f, 40, 41, WallDark);
    s.RailedFloor("IslandC", -10, 10, 66, 96, 1.5f, FloorLight, TrimGold, Openings().South(-4, 4).North(-2, 2));
    // Isle D sits 8 above C: too high to jump, so lift 1 rises beside its south edge.
    s.RailedFloor("IslandD", -10, 10, 100, 130, 9.5f, FloorDark, TrimViolet, Openings().South(-2, 2).North(-2, 2));
    s.RailedFloor("IslandE", -12, 12, 150, 166, 9.5f, FloorLight, TrimGold, Openings().South(-2, 2).North(-4, 4));
    s.RailedFloor("Stone1", -4, 4, 171, 180, 9.5f, FloorDark, TrimViolet, Openings().OpenSouth().OpenNorth());
    s.RailedFloor("Stone2", -4, 4, 185, 194, 10.5f, FloorLight, TrimGold, Openings().OpenSouth().OpenNorth());
    s.RailedFloor("Stone3", -4, 4, 199, 208, 11.5f, FloorDark, TrimViolet, Openings().OpenSouth().OpenNorth());
    s.RailedFloor("IslandG", -14, 14, 213, 250, 12.5f, FloorLight, TrimGold, Openings().South(-4, 4).North(-2, 2));
    s.Block("IslandGCoverWest", -9, -5, 12.5f, 14.1f, 226, 227, WallLight);
    s.Block("IslandGCoverEast", 5, 9, 12.5f, 14.1f, 236, 237, WallLight);
    s.RailedFloor("LedgeH", -14, 14, 254, 284, 19.5f, FloorDark, TrimViolet, Openings().South(-2, 2).North(-4, 4));
    // The cannon walk has no rail on its west side: the cannons' fire comes across the void
    // at body height.
    s.RailedFloor("CannonWalk", -4, 4, 284, 334, 19.5f, FloorLight, TrimGold,
                  Openings().OpenSouth().OpenNorth().OpenWest());
    s.RailedFloor("LedgeJ", -28, -20, 290, 330, 19.5f, FloorDark, TrimViolet, Openings());
    s.RailedFloor("IslandK", -10, 10, 334, 360, 19.5f, FloorDark, TrimViolet, Openings().South(-4, 4).North(-4, 4));
    s.RailedFloor("IslandL", -14, 14, 365, 401, 19.5f, FloorLight, TrimGold, Openings().South(-4, 4).North(-2, 2));
    s.RailedFloor("IslandM", -10, 10, 405, 431, 26.5f, FloorDark, TrimViolet, Openings().South(-2, 2).North(-4, 4));
    s.Block("IslandMCover", -2, 2, 26.5f, 28.1f, 416, 417, WallDark);
    s.RailedFloor("Stone4", -4, 4, 436, 445, 27, FloorLight, TrimGold, Openings().OpenSouth().OpenNorth());
    s.RailedFloor("Stone5", -4, 4, 450, 459, 27.5f, FloorDark, TrimViolet, Openings().OpenSouth().OpenNorth());
    s.RailedFloor("IslandN", -12, 12, 464, 512, 28, FloorLight, TrimGold, Openings().South(-4, 4).North(-5, 5));
    s.Block("IslandNCoverWest", -8, -4, 28, 29.6f, 476, 477, WallLight);
    s.Block("IslandNCoverEast", 4, 8, 28, 29.6f, 484, 485, WallLight);
    s.Block("IslandNCoverNorth", -2, 2, 28, 29.6f, 496, 497, WallLight);
    s.RailedFloor("Bridge", -5, 5, 512, 524, 28, FloorDark, TrimViolet, Openings().OpenSouth().OpenNorth());

    s.Floor("ArenaFloor", -28, 28, 524, 580, 28, FloorLight, 3);
    s.Block("ArenaInlay", -12, 12, 28, 28.06f, 540, 572, FloorDark);
    s.ArenaWalls(-28, 28, 524, 580, 28, 34, 5, WallLight);
    s.ArenaPillars(12, 542, 568, 28, 34, WallDark);
    if (!s.Write(folder + "/Stage2.gltf"))
        return false;

    StageBuilder d;
    d.Underside("IslandARock", -12, 12, -12, 24, -2, WallLight);
    d.Underside("IslandBRock", -10, 10, 29, 60, -2, WallDark);
    d.Underside("IslandCRock", -10, 10, 66, 96, -0.5f, WallLight);
    d.Underside("IslandDRock", -10, 10, 100, 130, 7.5f, WallDark);
    d.Underside("IslandERock", -12, 12, 150, 166, 7.5f, WallLight);
    d.Underside("Stone1Rock", -4, 4, 171, 180, 7.5f, WallDark);
    d.Underside("Stone2Rock", -4, 4, 185, 194, 8.5f, WallLight);
    d.Underside("Stone3Rock", -4, 4, 199, 208, 9.5f, WallDark);
    d.Underside("IslandGRock", -14, 14, 213, 250, 10.5f, WallLight);
    d.Underside("LedgeHRock", -14, 14, 254, 284, 17.5f, WallDark);
    d.Underside("CannonWalkRock", -4, 4, 284, 334, 17.5f, WallLight);
    d.Underside("LedgeJRock", -28, -20, 290, 330, 17.5f, WallDark);
    d.Underside("IslandKRock", -10, 10, 334, 360, 17.5f, WallDark);
    d.Underside("IslandLRock", -14, 14, 365, 401, 17.5f, WallLight);
    d.Underside("IslandMRock", -10, 10, 405, 431, 24.5f, WallDark);
    d.Underside("Stone4Rock", -4, 4, 436, 445, 25, WallLight);
    d.Underside("Stone5Rock", -4, 4, 450, 459, 25.5f, WallDark);
    d.Underside("IslandNRock", -12, 12, 464, 512, 26, WallLight);
    d.Underside("ArenaRock", -28, 28, 524, 580, 25, WallLight);
    d.ArenaCaps(-28, 28, 524, 580, 34, TrimGold);
    d.Arch("ArenaArch", -5, 5, 524.5f, 28, 8, WallDark, TrimViolet);
    d.Arch("StonesArch", -4, 4, 167, 9.5f, 6, WallLight, TrimGold);
    d.Crystal("CrystalA", -9, 0, -9, 4, TrimGold);
    d.Crystal("CrystalC", 8, 1.5f, 69, 3, TrimGold);
    d.Crystal("CrystalD", -8, 9.5f, 127, 3, TrimViolet);
    d.Crystal("CrystalG", 11, 12.5f, 247, 4, TrimGold);
    d.Crystal("CrystalH", -11, 19.5f, 281, 4, TrimViolet);
    d.Crystal("CrystalJ", -24, 19.5f, 328, 3, TrimViolet);
    d.Crystal("CrystalL", -11, 19.5f, 368, 3, TrimGold);
    d.Crystal("CrystalN", 10, 28, 466, 3, TrimGold);
    d.Crystal("CrystalArenaNW", -25, 28, 577, 5, TrimViolet);
    d.Crystal("CrystalArenaNE", 25, 28, 577, 5, TrimGold);
    return d.Write(folder + "/Stage2Deco.gltf");
}

// Stage 3 combines everything and asks for element switching under fire: shield bearers, a
// causeway of element floors under cannon fire, lifts with fliers around them.
//   outer yard         x -12..12,    z -96..24   y 0    start at (0, 0, -88); two low walls
//                                                       with gaps, walkers, a flier and a
//                                                       bearer behind them, a Light and a Dark
//                                                       floor
//   ramp               x -8.4..8.4,  z 24..40    y 0 -> 4
//   walkway 1          x -8.4..8.4,  z 40..90    y 4    two shield bearers, a spin cannon
//   walkway 2          x -10..10,    z 95..130   y 4    a flier, a walker, a bearer
//   lift 1             (0, z 132), y 4 -> 10
//   walkway 3          x -10..10,    z 134..160  y 10   a flier, two cannons
//   causeway           x -14..14,    z 160..276  y 10   two lanes walled apart, the west one
//       paved Light, the east one Dark, each swept across by cannons from its outer side:
//       Light cannons in the south half, Dark ones in the north half. The floor holds the
//       player's element, so the safe way (absorbing every shot) is the west lane, then the
//       crossing in the middle (z 214..222), then the east lane.
//   shield hall        x -16..16,    z 276..320  y 10   three bearers abreast; raised side
//                      galleries (y 13) from which to shoot past their shields
//   landing            x -8..8,      z 320..336  y 10
//   lift 2             (0, z 338), y 10 -> 20, fliers around the shaft
//   upper walk         x -8..8,      z 340..370  y 20   two bearers and a walker
//   bastion            x -16..16,    z 375..419  y 20   a Dark spin cannon with a Dark floor
//                                                       to absorb its ring beside it, bearers
//                                                       and fliers (a jump from the walk)
//   lift 3             (0, z 421), y 20 -> 28
//   high walk          x -8..8,      z 423..453  y 28   a cannon of each element, two walkers
//   gauntlet           x -4..4,      z 453..573  y 28   a bare bridge between pads with spin
//                                                       cannons, Light to the west and Dark to
//                                                       the east, and fliers: switch with
//                                                       every ring that comes
//   last gate          x -14..14,    z 578..618  y 28   bearers, walkers and a flier together
//   bridge             x -5..5,      z 618..630  y 28
//   arena              x -32..32,    z 630..694  y 28   boss at (0, 28.06, 668)
bool WriteStage3(const std::string& folder)
{
    StageBuilder s;
    s.RailedFloor("StartFloor", -12, 12, -96, 24, 0, FloorDark, TrimViolet, Openings().North(-8.4f, 8.4f));
    s.Block("YardWallWest", -11.6f, 3, 0, 1.6f, -61, -60, WallDark);
    s.Block("YardWallEast", 9, 11.6f, 0, 1.6f, -61, -60, WallDark);
    s.Block("StartWallWest", -11.6f, -3, 0, 1.6f, -21, -20, WallDark);
    s.Block("StartWallEast", 3, 11.6f, 0, 1.6f, -21, -20, WallDark);
    s.RampZ("Ramp", -8.4f, 8.4f, 24, 40, 0, 4, FloorDark);
    // Side walls 5.5 above the slope all along: the ramp is never a place to fall from.
    s.RampZ("RampWallWest", -8.8f, -8.4f, 24, 40, 5.5f, 9.5f, WallDark, 7.5f);
    s.RampZ("RampWallEast", 8.4f, 8.8f, 24, 40, 5.5f, 9.5f, WallDark, 7.5f);
    s.RailedFloor("Walkway1", -8.4f, 8.4f, 40, 90, 4, FloorLight, TrimGold, Openings().OpenSouth().North(-4, 4));
    s.Block("Walkway1CoverWest", -6, -3, 4, 5.6f, 68, 69, WallLight);
    s.Block("Walkway1CoverEast", 3, 6, 4, 5.6f, 56, 57, WallLight);
    s.RailedFloor("Walkway2", -10, 10, 95, 130, 4, FloorDark, TrimViolet, Openings().South(-4, 4).North(-2, 2));
    s.Block("Walkway2Cover", -2, 2, 4, 5.6f, 108, 109, WallDark);
    // Walkway 3 is 6 above walkway 2: lift 1 rises in the gap between them.
    s.RailedFloor("Walkway3", -10, 10, 134, 160, 10, FloorLight, TrimGold, Openings().South(-2, 2).North(-8, 8));

    // The causeway: outer walls 4 high, the lanes' divider 6 high with the crossing in the
    // middle, and the lanes' entries and exits at both ends.
    const Openings causeway = Openings().South(-8, 8).North(-8, 8);
    s.WalledFloor("CausewayFloor", -14, 14, 160, 276, 10, FloorDark, WallDark, 4, causeway, 3);
    s.Block("DividerSouth", -1, 1, 10, 16, 164, 214, WallLight);
    s.Block("DividerNorth", -1, 1, 10, 16, 222, 272, WallLight);

    const Openings hall = Openings().South(-8, 8).North(-8, 8);
    s.WalledFloor("ShieldHallFloor", -16, 16, 276, 320, 10, FloorLight, WallLight, 7, hall, 3);
    // The galleries: ramps up from the hall's entry, railed on their inner side all along.
    for (float side : {-1.0f, 1.0f}) {
        const std::string name = side < 0 ? "West" : "East";
        const float outer = 16 * side, inner = 11 * side, rail = 11.4f * side;
        const float x0 = std::min(outer, inner), x1 = std::max(outer, inner);
        const float r0 = std::min(inner, rail), r1 = std::max(inner, rail);
        s.RampZ("GalleryRamp" + name, x0, x1, 276, 284, 10, 13, FloorDark, 3);
        s.RampZ("GalleryRampRail" + name, r0, r1, 276, 284, 10 + StageBuilder::kRailHeight,
                13 + StageBuilder::kRailHeight, TrimViolet, StageBuilder::kRailHeight);
        s.Floor("Gallery" + name + "Floor", x0, x1, 284, 316, 13, FloorDark, 3);
        s.Block("GalleryRail" + name, r0, r1, 13, 13 + StageBuilder::kRailHeight, 284, 316, TrimViolet);
    }
    s.Block("ShieldHallCover", -4, 4, 10, 11.6f, 290, 291, WallLight);

    s.RailedFloor("Landing", -8, 8, 320, 336, 10, FloorDark, TrimViolet, Openings().OpenSouth().North(-2, 2));
    // The upper walk is 10 above the landing: lift 2 rises in the gap between them.
    s.RailedFloor("UpperWalk", -8, 8, 340, 370, 20, FloorLight, TrimGold, Openings().South(-2, 2).North(-4, 4));
    s.Block("UpperWalkCover", -5, -1, 20, 21.6f, 354, 355, WallLight);
    const Openings bastion = Openings().South(-4, 4).North(-2, 2);
    s.WalledFloor("BastionFloor", -16, 16, 375, 419, 20, FloorDark, WallDark, 3, bastion, 3);
    s.Block("BastionCoverWest", -12, -8, 20, 21.6f, 406, 407, WallDark);
    s.Block("BastionCoverEast", 8, 12, 20, 21.6f, 388, 389, WallDark);
    // The high walk is 8 above the bastion: lift 3 rises beside the bastion's north wall.
    s.RailedFloor("HighWalk", -8, 8, 423, 453, 28, FloorLight, TrimGold, Openings().South(-2, 2).North(-4, 4));
    s.Block("HighWalkCover", 1, 5, 28, 29.6f, 436, 437, WallLight);
    s.Floor("Gauntlet", -4, 4, 453, 573, 28, FloorDark);
    for (int pad = 0; pad < 6; ++pad) {
        const float side = pad % 2 == 0 ? -1.0f : 1.0f;
        const float z = 465.0f + 20.0f * static_cast<float>(pad);
        s.Floor("GauntletPad" + std::to_string(pad + 1), side < 0 ? -13 : 9, side < 0 ? -9 : 13, z - 2, z + 2, 28,
                pad % 2 == 0 ? FloorLight : FloorDark);
    }
    s.RailedFloor("GateBridge", -5, 5, 573, 578, 28, FloorDark, TrimViolet, Openings().OpenSouth().OpenNorth());
    const Openings lastGate = Openings().South(-5, 5).North(-5, 5);
    s.WalledFloor("LastGateFloor", -14, 14, 578, 618, 28, FloorLight, WallLight, 4, lastGate, 3);
    s.Block("LastGateCoverWest", -10, -6, 28, 29.6f, 592, 593, WallLight);
    s.Block("LastGateCoverEast", 6, 10, 28, 29.6f, 588, 589, WallLight);
    s.RailedFloor("Bridge", -5, 5, 618, 630, 28, FloorDark, TrimViolet, Openings().OpenSouth().OpenNorth());

    s.Floor("ArenaFloor", -32, 32, 630, 694, 28, FloorDark, 3);
    s.Block("ArenaInlay", -14, 14, 28, 28.06f, 654, 682, FloorLight);
    s.ArenaWalls(-32, 32, 630, 694, 28, 34, 5, WallDark);
    s.ArenaPillars(14, 650, 678, 28, 34, WallLight);
    if (!s.Write(folder + "/Stage3.gltf"))
        return false;

    StageBuilder d;
    d.Underside("StartRock", -12, 12, -96, 24, -2, WallDark);
    d.Underside("Walkway1Rock", -8.4f, 8.4f, 40, 90, 2, WallLight);
    d.Underside("Walkway2Rock", -10, 10, 95, 130, 2, WallDark);
    d.Underside("Walkway3Rock", -10, 10, 134, 160, 8, WallLight);
    d.Underside("CausewayRock", -14, 14, 160, 276, 7, WallDark);
    d.Underside("ShieldHallRock", -16, 16, 276, 320, 7, WallLight);
    d.Underside("LandingRock", -8, 8, 320, 336, 8, WallDark);
    d.Underside("UpperWalkRock", -8, 8, 340, 370, 18, WallLight);
    d.Underside("BastionRock", -16, 16, 375, 419, 17, WallDark);
    d.Underside("HighWalkRock", -8, 8, 423, 453, 26, WallLight);
    d.Underside("GauntletRock", -4, 4, 453, 573, 26, WallDark);
    d.Underside("LastGateRock", -14, 14, 578, 618, 25, WallLight);
    d.WallCaps("LastGateFloor", -14, 14, 578, 618, 28, TrimGold, 4, lastGate);
    d.Underside("ArenaRock", -32, 32, 630, 694, 25, WallDark);
    d.WallCaps("BastionFloor", -16, 16, 375, 419, 20, TrimViolet, 3, bastion);
    d.WallCaps("CausewayFloor", -14, 14, 160, 276, 10, TrimViolet, 4, causeway);
    d.Block("DividerSouthCap", -1.1f, 1.1f, 16, 16.3f, 164, 214, TrimGold);
    d.Block("DividerNorthCap", -1.1f, 1.1f, 16, 16.3f, 222, 272, TrimGold);
    d.WallCaps("ShieldHallFloor", -16, 16, 276, 320, 10, TrimGold, 7, hall);
    d.ArenaCaps(-32, 32, 630, 694, 34, TrimViolet);
    d.RampZ("RampCapWest", -8.9f, -8.3f, 24, 40, 5.7f, 9.7f, TrimViolet, 0.2f);
    d.RampZ("RampCapEast", 8.3f, 8.9f, 24, 40, 5.7f, 9.7f, TrimViolet, 0.2f);
    d.Arch("RampArch", -8.4f, 8.4f, 23.5f, 0, 7, WallDark, TrimGold);
    d.Arch("CausewayArch", -8, 8, 159.5f, 10, 8, WallDark, TrimViolet);
    d.Arch("ShieldHallArch", -8, 8, 275.5f, 10, 8, WallLight, TrimGold);
    d.Arch("ArenaArch", -5, 5, 630.5f, 28, 9, WallDark, TrimViolet);
    d.Crystal("CrystalStartWest", -9, 0, -93, 4, TrimViolet);
    d.Crystal("CrystalStartEast", 9, 0, -93, 4, TrimViolet);
    d.Lamp("LampLandingWest", -6.5f, 334, 10, 3, WallDark, TrimViolet);
    d.Lamp("LampLandingEast", 6.5f, 334, 10, 3, WallDark, TrimViolet);
    d.Crystal("CrystalUpperWalk", 6, 20, 367, 3, TrimViolet);
    d.Crystal("CrystalBastionNW", -14, 20, 417, 4, TrimViolet);
    d.Crystal("CrystalBastionSE", 14, 20, 377, 4, TrimViolet);
    d.Crystal("CrystalArenaNW", -29, 28, 691, 6, TrimViolet);
    d.Crystal("CrystalArenaNE", 29, 28, 691, 6, TrimGold);
    return d.Write(folder + "/Stage3Deco.gltf");
}

}  // namespace

bool WriteStageModels(const std::string& dataDir)
{
    bool ok = true;
    for (int stage = 1; stage <= 3; ++stage) {
        const std::string folder = dataDir + "/Stage/Stage" + std::to_string(stage);
        if (!MakeFolders(folder) || !WriteStageLook(folder, stage)) {
            std::fprintf(stderr, "assetgen: cannot write the look of %s\n", folder.c_str());
            ok = false;
        }
    }
    ok &= WriteStage1(dataDir + "/Stage/Stage1");
    ok &= WriteStage2(dataDir + "/Stage/Stage2");
    ok &= WriteStage3(dataDir + "/Stage/Stage3");
    return ok;
}
