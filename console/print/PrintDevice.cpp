/*
 * Keeps one process-wide device factory and one message sink, each in a function-local static
 * built on first use; without them, CreatePrintDevice gives null and PrintMessage does nothing.
 */
#include "console/print/PrintDevice.h"

namespace {

PrintDeviceFactory& Factory() {
  static PrintDeviceFactory f;
  return f;
}

PrintMessageSink& Sink() {
  static PrintMessageSink s;
  return s;
}

}  // namespace

void SetPrintDeviceFactory(PrintDeviceFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<CPrintDevice> CreatePrintDevice(bool landscape) {
  return Factory() ? Factory()(landscape) : nullptr;
}

void SetPrintMessageSink(PrintMessageSink sink) {
  Sink() = std::move(sink);
}

void PrintMessage(const std::string& text) {
  if (Sink())
    Sink()(text);
}
