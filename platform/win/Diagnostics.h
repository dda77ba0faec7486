#pragma once
// Where the platform layer reports why a call was refused (the sandbox guard, a
// clock that may not be set). The trace log installs itself as the sink when it
// starts; before that the reports go to standard error.

using DiagnosticSink = void (*)(const char* file, int line, const char* message);
void SetDiagnosticSink(DiagnosticSink sink);
// Replaces the sink only while it is still `expected`; TRUE when it did. A library
// with a trace log of its own uses it so as not to take over the program's sink.
int ReplaceDiagnosticSink(DiagnosticSink expected, DiagnosticSink sink);
void ReportDiagnostic(const char* file, int line, const char* message);
