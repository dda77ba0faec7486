#pragma once
// The terminal's canvas over a frame image: the window shows the frame, so the
// screen's drawing stays as the swipe flow left it between repaints.

#include "terminal/core/TermCanvas.h"

#include <QImage>
#include <QString>

#include <functional>

class QtTermCanvas : public TermCanvas {
 public:
  // folder: where background.jpg, Reserve.jpg and Prm2.jpg lie.
  explicit QtTermCanvas(const QString& folder);
  void Resize(int width, int height);
  const QImage& Frame() const { return m_frame; }
  QImage& Frame() { return m_frame; }
  void SetFlushed(std::function<void()> fn) { m_flushed = std::move(fn); }

  void Picture(TermPicture picture, const TermRect& target) override;
  bool Photo(const std::string& path, const TermRect& target) override;
  void Text(const TermRect& rect, const std::string& text, int height, TermColor color, unsigned align,
            TermFont font) override;
  // About 15 steps 10 ms apart, each shown at once through the step hook.
  void Reveal(const TermRect& rect, const std::string& text, int height, TermColor color, unsigned align) override;
  void SetRevealStep(std::function<void()> fn) { m_revealStep = std::move(fn); }
  void Line(int x1, int y1, int x2, int y2, int width, TermColor color) override;
  void Fill(const TermRect& rect, TermColor color) override;
  void Frame(const TermRect& rect, int width, TermColor color) override;
  void Flush() override;

 private:
  const QImage& PictureOf(TermPicture picture) const;
  QImage m_frame;
  QImage m_background, m_reserve, m_board;
  QImage m_scaledBackground, m_scaledReserve, m_scaledBoard;
  std::function<void()> m_flushed;
  std::function<void()> m_revealStep;
};
