#pragma once

// Virtual-key codes of the key table (RyGetAsyncKeyState) and of the frame's input that the
// game reads (RyInputSnapshot). They keep the Windows numbering so that the game's key tables
// read as they were written. Letters and digits are their upper-case ASCII characters:
// input.Held('W').
namespace RyKey {
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int MButton = 0x04;
constexpr int XButton1 = 0x05;
constexpr int XButton2 = 0x06;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;    // either shift key
constexpr int Control = 0x11;  // either control key
constexpr int Menu = 0x12;     // either alt key
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int PageUp = 0x21;
constexpr int PageDown = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int F1 = 0x70;  // F1..F12 are consecutive
constexpr int LShift = 0xA0;
constexpr int RShift = 0xA1;
constexpr int LControl = 0xA2;
constexpr int RControl = 0xA3;
constexpr int LMenu = 0xA4;
constexpr int RMenu = 0xA5;

// The reading's bits: Down is the most significant bit (held now), Pressed the lowest
// (went down since the previous query).
constexpr unsigned short DownBit = 0x8000;
constexpr unsigned short PressedBit = 0x0001;
}  // namespace RyKey
