#pragma once
// Stand-in for the T10 reader maker's library: the same C functions, over a
// simulated reader whose cards come from a script (see README.md beside this file).
// Handles and session values are signed 32-bit; a negative value means failure.
// Texts handed out are NUL-terminated code page 936 (GBK).

#if defined(__GNUC__)
#define TRF32_API __attribute__((visibility("default")))
#else
#define TRF32_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Opens the reader on a port at a speed: the handle, or negative when the port
// cannot be used (no reader there).
TRF32_API int dc_init(int port, int baud);
// Closes a handle: 0, or negative for a handle that is not open.
TRF32_API int dc_exit(int handle);
// Copies the reader's version text (at most 31 bytes and a NUL) into a buffer of
// 32 bytes: 0, or negative when the reader does not answer.
TRF32_API int dc_getver(int handle, unsigned char* version);
// Selects the contactless card type ('A' or 'B'): 0, nonzero on failure.
TRF32_API int dc_config_card(int handle, unsigned char cardType);
// Looks for a contactless card (mode 0 idle cards, 1 all cards; a card lying on the
// reader answers every search): 0 with its serial number, negative when none.
TRF32_API int dc_card(int handle, unsigned char mode, unsigned int* serial);

// Reads a resident ID card lying on the reader: a session value v >= 0 for the
// queries below, negative when there is none. A new read on the same handle ends
// the previous session.
TRF32_API int DC_start_i_d(int handle);
// The card's texts; valid until DC_end_i_d(v); null for a session that is not open.
TRF32_API const char* DC_i_d_query_name(int v);
TRF32_API const char* DC_i_d_query_sex(int v);
TRF32_API const char* DC_i_d_query_nation(int v);
TRF32_API const char* DC_i_d_query_birth(int v);
TRF32_API const char* DC_i_d_query_address(int v);
TRF32_API const char* DC_i_d_query_id_number(int v);
TRF32_API const char* DC_i_d_query_department(int v);
TRF32_API const char* DC_i_d_query_expire_day(int v);
// Ends a session: 0, or negative when it was not open.
TRF32_API int DC_end_i_d(int v);

// ---- Simulator controls (not part of the maker's library) ----

// Names the script (null: no script, the reader is not connected) and loads it now.
// Without a call here the script named by the environment variable ROOK_T10_SCRIPT
// is loaded at the first dc_init. The script's time starts at 0 on loading. On a
// syntax error returns 0, leaves no script and puts "line N: reason" into error.
TRF32_API int Trf32SimSetScript(const char* path, char* error, int errorSize);
// Stops the clock at this many milliseconds of script time; without it the script
// runs on the monotonic clock from the moment it was loaded.
TRF32_API void Trf32SimSetTime(long long milliseconds);
// Back to the start state: every handle and session closed, no script, the
// monotonic clock, counters at zero, ROOK_T10_SCRIPT read again at the next dc_init.
TRF32_API void Trf32SimReset(void);
// Number of calls of the maker's functions above since the last reset.
TRF32_API long long Trf32SimCallCount(void);
// Number of handles open now.
TRF32_API int Trf32SimOpenHandles(void);

#ifdef __cplusplus
}
#endif
