/*
 * Builds the client-information file in memory, finds machines that lack data for it and puts the
 * bytes on disk. BuildPCInfoFile and WritePCInfoFile are separate steps, so the content is
 * complete before any file is made.
 */
#include "console/rooms/ExportPCInfo.h"

#include "console/rooms/AutoCreatePC.h"
#include "console/rooms/MachineText.h"
#include "platform/win/CodePage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>

std::vector<unsigned char> BuildPCInfoFile(const std::vector<ROOKMACHINE>& machines, bool dynamicIp, bool sharedDisk) {
  // Two machines take 68 + 2 x 548 = 1164 bytes, with the second record at 616. Header bytes not
  // set below stay 0.
  std::vector<unsigned char> out(68 + machines.size() * sizeof(ROOKMACHINE), 0);
  out[0] = dynamicIp ? 0 : 1;
  out[1] = sharedDisk ? 1 : 0;
  const auto n = static_cast<std::uint32_t>(machines.size());
  std::memcpy(out.data() + 64, &n, sizeof n);
  unsigned char* at = out.data() + 68;
  for (const ROOKMACHINE& m : machines) {
    ROOKMACHINE rec;
    // The record is copied out raw, so every byte gets a value first and no stack contents reach
    // the file.
    std::memset(&rec, 0, sizeof rec);
    ROOKMACHINE::InitUnset(rec);
    rec.ip = m.ip;
    std::memcpy(rec.name, m.name, sizeof rec.name);
    std::memcpy(rec.mac, m.mac, sizeof rec.mac);
    std::memcpy(at, &rec, sizeof rec);
    at += sizeof rec;
  }
  return out;
}

bool IsIncompleteMachine(const ROOKMACHINE& m, bool dynamicIp) {
  return m.mac[0] == '\0' || (m.ip == 0 && !dynamicIp);
}

std::vector<ROOKMACHINE> IncompleteMachines(const std::vector<ROOKMACHINE>& machines, bool dynamicIp) {
  std::vector<ROOKMACHINE> out;
  for (const ROOKMACHINE& m : machines)
    if (IsIncompleteMachine(m, dynamicIp))
      out.push_back(m);
  return out;
}

bool WritePCInfoFile(const std::string& path, const std::vector<unsigned char>& bytes, const FileWriter& writer) {
  // mkstemp needs the six X at the end and replaces them in the string. Being in the target's
  // directory keeps the later rename on one file system.
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0)
    return false;
  // The file goes into the client installation: the mode of a file made
  // there, not the temporary's own 0600.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // A mask of 022 gives mode 0644.
  bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = writer ? writer(fd, bytes.data() + done, bytes.size() - done)
                             : ::write(fd, bytes.data() + done, bytes.size() - done);
    // A short write just advances done and loops. A result of 0 counts as failure, since the loop
    // might otherwise never end.
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  // The data is flushed before the rename, so the final name does not come to stand for unwritten
  // content.
  if (ok && ::fsync(fd) != 0)
    ok = false;
  if (::close(fd) != 0)
    ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0)
    ok = false;
  // A file already at path is untouched by a failure, as only a successful rename replaces it.
  if (!ok)
    ::unlink(temp.c_str());
  return ok;
}

std::vector<std::string> BadPCRowTexts(const ROOKMACHINE& m, bool dynamicIp) {
  std::vector<std::string> row;
  row.push_back(GbkFieldToUtf8(m.name));
  row.push_back(m.mac[0] ? GbkFieldToUtf8(m.mac) : "未设置");
  row.push_back(dynamicIp ? "" : (m.ip ? DottedIpText(m.ip) : "未设置"));
  return row;
}
