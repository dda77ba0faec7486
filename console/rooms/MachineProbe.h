#pragma once
// What CMachine asks of the network about one client PC: whether it accepts a
// TCP connection on the check port, and its NetBIOS name and card address.

#include "platform/win/WinTypes.h"

#include <cstdint>
#include <string>

// TRUE only when the connection was accepted within timeoutMs: a refused
// connection (the socket reports an error) is no answer. IP 0 is never probed.
BOOL ProbeCheckPort(std::uint32_t ipHostOrder, int port, int timeoutMs);

// NBT_GetMachineInfo at a dotted address (no name resolution): the address in
// network order, the name and the card address text.
BOOL LookupMachineInfo(const std::string& dottedIp, DWORD* ip, char* name, char* mac);
