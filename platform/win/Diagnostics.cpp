/*
 * Routes reports to one process-wide sink pointer, or to stderr while it is null.
 */
#include "platform/win/Diagnostics.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<DiagnosticSink> g_sink{nullptr};
}

void SetDiagnosticSink(DiagnosticSink sink) {
  g_sink.store(sink);
}

int ReplaceDiagnosticSink(DiagnosticSink expected, DiagnosticSink sink) {
  return g_sink.compare_exchange_strong(expected, sink) ? 1 : 0;
}

void ReportDiagnostic(const char* file, int line, const char* message) {
  // Loaded once, so the pointer tested is the one called.
  if (DiagnosticSink sink = g_sink.load()) {
    sink(file, line, message);
    return;
  }
  std::fprintf(stderr, "%s:%d: %s\n", file, line, message);
}
