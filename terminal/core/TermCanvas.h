#pragma once
// What the terminal draws on: the program paints a frame image through it, the
// tests record it. Texts are UTF-8; heights are pixel heights of the font.

#include "terminal/core/TermLayout.h"

#include <cstdint>
#include <string>

struct TermColor {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const TermColor&) const = default;
};
inline constexpr TermColor kWhite{255, 255, 255};
inline constexpr TermColor kRed{255, 0, 0};
inline constexpr TermColor kYellow{255, 255, 0};
inline constexpr TermColor kBlack{0, 0, 0};

// The pictures beside the program, drawn stretched from their 1024 x 768 design.
enum class TermPicture { Background, Reserve, Board };

enum TermAlign : unsigned {
  ALIGN_LEFT = 0,
  ALIGN_CENTER = 1,
  ALIGN_RIGHT = 2,
  ALIGN_VCENTER = 4,
  ALIGN_WRAP = 8,
};

enum class TermFont { Hei, Song };

class TermCanvas {
 public:
  virtual ~TermCanvas() = default;
  // The part of the design picture under the rectangle (the whole client area
  // for a full erase). Nothing when the picture is missing.
  virtual void Picture(TermPicture picture, const TermRect& target) = 0;
  // A photo file stretched into the rectangle; false when it could not be loaded.
  virtual bool Photo(const std::string& path, const TermRect& target) = 0;
  virtual void Text(const TermRect& rect, const std::string& text, int height, TermColor color, unsigned align,
                    TermFont font = TermFont::Hei) = 0;
  // A text revealed from left to right (the result's title and message band);
  // a canvas without animation draws it at once.
  virtual void Reveal(const TermRect& rect, const std::string& text, int height, TermColor color, unsigned align) {
    Text(rect, text, height, color, align);
  }
  virtual void Line(int x1, int y1, int x2, int y2, int width, TermColor color) = 0;
  virtual void Fill(const TermRect& rect, TermColor color) = 0;
  virtual void Frame(const TermRect& rect, int width, TermColor color) = 0;
  // The frame is complete: show it.
  virtual void Flush() {}
};

// What the terminal sounds through: a wave file of the Sound folder, or the
// 1000 Hz beep followed by a sound of a type.
enum class TermSound { Default, Exclamation, Question, Information, Error };

class TermSoundSink {
 public:
  virtual ~TermSoundSink() = default;
  virtual void PlayFile(const std::string& fileName) = 0;
  virtual void Beep(TermSound type) = 0;
};
