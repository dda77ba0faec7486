#pragma once
// The print device on paper: a QPainter on the system's default printer
// (CUPS), or on a PDF file when ROOK_PRINT_PDF names one (or the ini key
// [PRINT] PDFFILE does), so a machine without a printer can still print.

#include "console/print/PrintDevice.h"

#include <memory>
#include <string>

// The device of one job; null when there is neither a printer nor a PDF file.
std::unique_ptr<CPrintDevice> CreateQtPrintDevice(bool landscape, const std::string& pdfPath);
// Installs the factory the list printer uses and the message box of its messages.
void InstallQtPrintDevices();
