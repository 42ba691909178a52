#pragma once

#include <string>

// Writes every picture under dataDir/Texture. dataDir is the Data folder, e.g. "<repo>/Data".
// Returns false when a picture could not be written.
//
// Paths the code fixes (sheet layout columns x rows; sheets run left to right, then down):
//   Texture/BlackTex.png 1280x720, Texture/Dissolve.png 256x256 (tileable, red in [0, 0.5)),
//   Texture/Title/title.png 1280x720, Texture/Title/TitleLogo.png, Texture/Logo/ClickToStart.png,
//   Texture/Logo/GameOver.png, Texture/Bullet/Bullet{Light,Dark}.png 1x1,
//   Texture/EF/Particle{Light,Dark}.png 1x1, Texture/EF/Absorb{Light,Dark}.png 10x1,
//   Texture/EF/{Light,Dark}Gather.png 10x1, Texture/EF/ExpLight.png 4x8, Texture/EF/ExpDark.png 6x5,
//   Texture/EF/Aoe{Light,Dark}.png 6x5, Texture/EF/ElemntFloor{Light,Dark}.png 5x6,
//   Texture/EF/Trail{Light,Dark}.png (arm and blade trails).
// Paths chosen here for the JSON keys:
//   "ChargeGageBackTexName" Texture/UI/ChargeGageBack.png 230x26
//   "ChargeGageTexName"     Texture/UI/ChargeGage.png 200x20
//   "ReticleTexName"        Texture/UI/Reticle.png 64x64
//   "RedTexName"            Texture/UI/RedTex.png 1280x720
//   "HPGageBackTexName"     Texture/UI/HPGageBack.png 560x40
//   "HPGageTexName"         Texture/UI/HPGage.png 520x20
//   "TrailTex"              Texture/EF/SwordTrailLight.png, Texture/EF/SwordTrailDark.png
//   "ClickToTex"            Texture/Logo/ClickToContinue.png
//   "ClearTex"              Texture/Logo/StageClear.png (stages 1, 2), Texture/Logo/GameClear.png (stage 3)
bool WritePictures(const std::string& dataDir);
