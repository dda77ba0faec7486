#pragma once
// The client-information file (pcinfo.wren) that the client installer reads:
// a 64-byte header (byte 0 = 1 for fixed addresses, byte 1 = shared server
// disk), the record count at +64 and one 548-byte machine record per machine,
// each in its not-given form with only the IP (+12), name (+16) and card
// address (+48) copied. The file is written beside its final name and renamed
// into place, so a failed write leaves no partial file.

#include "COMMON/records/RoomRecords.h"

#include <sys/types.h>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

std::vector<unsigned char> BuildPCInfoFile(const std::vector<ROOKMACHINE>& machines, bool dynamicIp, bool sharedDisk);

// A machine the installer cannot set up: no card address, or no IP while the
// clients keep fixed addresses.
bool IsIncompleteMachine(const ROOKMACHINE& m, bool dynamicIp);
std::vector<ROOKMACHINE> IncompleteMachines(const std::vector<ROOKMACHINE>& machines, bool dynamicIp);

// The write seam (tests fail it after some bytes): as write(2).
using FileWriter = std::function<ssize_t(int fd, const void* data, std::size_t size)>;
// TRUE when the whole file is in place; else nothing is left under either name.
bool WritePCInfoFile(const std::string& path, const std::vector<unsigned char>& bytes,
                     const FileWriter& writer = nullptr);

// The texts of a row of the incomplete-machine list (CBadPCInfo): name, card
// address or "未设置", IP or "未设置" (empty with dynamic addresses).
std::vector<std::string> BadPCRowTexts(const ROOKMACHINE& m, bool dynamicIp);
