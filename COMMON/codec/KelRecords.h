#pragma once
// The record types of the tagged-field families (client-control libraries,
// information push, sites and site usage) with their field counts and the
// positions of their text fields; every other field is a 32-bit number. The
// meaning of each field belongs to the manager that uses the record.

#include "COMMON/codec/KelStruct.h"

#include <array>
#include <cstddef>

namespace kelrecords {
// Text positions of the program record, with which the per-machine and per-room
// software records begin.
inline constexpr std::array<std::size_t, 8> kProgramTexts{5, 6, 7, 8, 9, 10, 13, 14};
inline constexpr std::array<std::size_t, 10> kPcSoftwareTexts{5, 6, 7, 8, 9, 10, 13, 14, 16, 17};
}  // namespace kelrecords

// Library of client-control items; reply collection of 0x310001, sent with 0x310002/0x310003.
struct KELCTRLCLASS : KelRecord<10> {
  KELCTRLCLASS() : KelRecord({3, 9}) {}
};
// URL of a URL library; 0x320001 to 0x320003.
struct KELCTRLURL : KelRecord<13> {
  KELCTRLURL() : KelRecord({1, 6, 11, 12}) {}
};
// Member of a library; 0x330001 to 0x330003.
struct KELCTRLSW : KelRecord<14> {
  KELCTRLSW() : KelRecord({2, 8, 12, 13}) {}
};
// Software; reply collection of 0x340001.
struct KELSOFTWARE : KelRecord<10> {
  KELSOFTWARE() : KelRecord({2, 3, 4, 5, 6, 9}) {}
};
// Program; reply collection of 0x341001, sent with 0x341002.
struct KELPROGRAM : KelRecord<15> {
  KELPROGRAM() : KelRecord(kelrecords::kProgramTexts.data(), kelrecords::kProgramTexts.size()) {}
};
// Software found on one machine: a program record, then 15 number, 16 and 17 texts,
// 18 to 20 numbers; reply collection of 0x342001.
struct KELPCSWINFO : KelRecord<21> {
  KELPCSWINFO() : KelRecord(kelrecords::kPcSoftwareTexts.data(), kelrecords::kPcSoftwareTexts.size()) {}
};
// Software found in a room: a program record, then 15 to 18 numbers; 0x342002.
struct KELROOMSWINFO : KelRecord<19> {
  KELROOMSWINFO() : KelRecord(kelrecords::kProgramTexts.data(), kelrecords::kProgramTexts.size()) {}
};
// Argument of 0x320001, 0x330001, 0x340001, 0x341001.
struct KELLIBQUERY : KelRecord<2> {
  KELLIBQUERY() : KelRecord({1}) {}
};
// Argument of 0x342001 and 0x342002.
struct KELSWINFOQUERY : KelRecord<4> {
  KELSWINFOQUERY() : KelRecord({3}) {}
};
// Argument of 0x310001, 0x510101 and 0x510111 (number, number, text).
struct KELIDQUERY : KelRecord<3> {
  KELIDQUERY() : KelRecord({2}) {}
};
// Argument of the site list 0x510001 (number, text, number).
struct KELSITELISTQUERY : KelRecord<3> {
  KELSITELISTQUERY() : KelRecord({1}) {}
};
// Information-push column; reply collection of 0x410001, sent with 0x410002/0x410003.
struct KELRCNAVICLASS : KelRecord<10> {
  KELRCNAVICLASS() : KelRecord({2, 8, 9}) {}
};
// Information-push item; 0x420001 to 0x420003.
struct KELRCNAVI : KelRecord<20> {
  KELRCNAVI() : KelRecord({1, 4, 5, 13, 14, 16, 17, 18, 19}) {}
};
// Argument of 0x410001 (number, text, number, number, text).
struct KELNAVICLASSQUERY : KelRecord<5> {
  KELNAVICLASSQUERY() : KelRecord({1, 4}) {}
};
// Argument of 0x420001 (number, text, number, number, number, text).
struct KELNAVIQUERY : KelRecord<6> {
  KELNAVIQUERY() : KelRecord({1, 5}) {}
};
// Argument of the site-usage requests 0x520002 to 0x520005 (number, number, number, text, number).
struct STAQUERY : KelRecord<5> {
  STAQUERY() : KelRecord({3}) {}
};
// Site or branch server; reply collection of 0x510001 and 0x510101, sent with 0x510002/0x510003.
struct KELSTATION : KelRecord<12> {
  KELSTATION() : KelRecord({1, 2, 4, 7, 8, 9, 10, 11}) {}
};
// PC of a site; reply collection of 0x510111.
struct STAPCINFO : KelRecord<20> {
  STAPCINFO() : KelRecord({1, 4, 6, 7, 9, 17, 18, 19}) {}
};
// Machine-use record of a site; reply collection of 0x520002.
struct STAUSERECORD : KelRecord<16> {
  STAUSERECORD() : KelRecord({2, 3, 4, 15}) {}
};
// Usage statistics of one day; reply collection of 0x520003.
struct STAUSESTAT : KelRecord<5> {
  STAUSESTAT() : KelRecord(nullptr, 0) {}
};
// Utilisation of a day: 3 numbers, then the PCs in use in each of the 1440 minutes;
// reply record of 0x520004.
struct STAUTILISATION : KelRecord<1443> {
  STAUTILISATION() : KelRecord(nullptr, 0) {}
};
// Web visit of a site's PC; reply collection of 0x520005.
struct VISITWEBREC : KelRecord<12> {
  VISITWEBREC() : KelRecord({2, 3, 4}) {}
};

// The error record that a failed reply of these families carries.
struct KelCommError : KelRecord<7> {
  enum Field : std::size_t {
    kCode = 0,      // number
    kMessage = 1,   // text
    kReserved = 2,  // number; 0 when the console raises the error itself
    kLine = 3,      // number: source line
    kFile = 4,      // text: source file, name and extension only
    kModule = 5,    // text
    kDetail = 6,    // text; the message again when the console raises the error itself
  };
  KelCommError() : KelRecord({kMessage, kFile, kModule, kDetail}) {}
};
