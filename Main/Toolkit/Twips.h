#pragma once
// Forms keep sizes and positions in twips, as the stored layouts give them: 15 twips a pixel at
// 96 dots per inch.

namespace Toolkit {

constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(double twips) {
    return static_cast<int>(twips >= 0 ? twips / kTwipsPerPixel + 0.5 : twips / kTwipsPerPixel - 0.5);
}
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace Toolkit
