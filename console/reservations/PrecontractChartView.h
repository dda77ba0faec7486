#pragma once
// The day chart painted with QPainter: the time column, the lesson bands,
// the room columns and a box per reservation (history in red). The list view
// shows the picture as its background; Preinfo.bmp keeps a copy on disk.

#include "console/reservations/PrecontractChart.h"

#include <QImage>

#include <string>

inline constexpr unsigned kChartBackground = 0xFFEAE5;  // RGB 255,234,229
inline constexpr unsigned kChartBand = 0xB1D8FF;        // RGB 177,216,255
inline constexpr unsigned kChartBox = 0xFF9B33;         // RGB 255,155,51
inline constexpr unsigned kChartHistory = 0xFF0000;     // RGB 255,0,0

QImage RenderChart(const CPrecontractChart& chart);
// Writes the picture as a BMP file; FALSE when it could not be written.
bool SaveChartBitmap(const QImage& image, const std::string& path);
