#include "console/admin/DoorRuleManager.h"

#include "COMMON/KelError.h"
#include "COMMON/SockWorker.h"
#include "COMMON/trace/Trace.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>

CDoorRuleManager::CDoorRuleManager(CSockWorker* pSock) : m_pSock(pSock) {}
CDoorRuleManager::~CDoorRuleManager() = default;

void CDoorRuleManager::Notice(const std::string& text) const {
  if (m_notice)
    m_notice(text, kNoticeInfo);
  else
    TRACE("%s", text.c_str());
}

int CDoorRuleManager::Send(DWORD code, const DOORRULE& rule, DOORRULE* stored) {
  if (!m_pSock || !m_pSock->SendRequest(code, &rule, sizeof(rule), 0, 1, 1, CAdmin::GetReplyTimeout(), FALSE))
    return static_cast<int>(KELERR_NO_REPLY);
  const NETREPLY& reply = m_pSock->GetReply();
  int status = reply.code;
  if (stored && status == 0) {
    if (reply.length == sizeof(DOORRULE) && reply.data)
      std::memcpy(stored, reply.data, sizeof(DOORRULE));
    else
      status = 0x1000002;
  }
  m_pSock->ReleaseReply();
  return status;
}

int CDoorRuleManager::CreateRule(DOORRULE& rule) {
  DOORRULE stored{};
  const int status = Send(REQ_DOORRULE_CREATE, rule, &stored);
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  rule = stored;
  m_list.push_back(stored);
  return status;
}

int CDoorRuleManager::ModifyRule(const DOORRULE& rule) {
  const int status = Send(REQ_DOORRULE_MODIFY, rule, nullptr);
  if (status != 0)
    return status;
  for (DOORRULE& r : m_list) {
    if (r.number == rule.number) {
      r = rule;
      return status;
    }
  }
  m_list.push_back(rule);
  return status;
}

int CDoorRuleManager::DeleteRule(std::int32_t number) {
  DOORRULE rule{};
  rule.number = number;
  const int status = Send(REQ_DOORRULE_DELETE, rule, nullptr);
  if (status != 0) {
    Notice(GetErrorText(status));
    return status;
  }
  m_list.erase(std::remove_if(m_list.begin(), m_list.end(), [number](const DOORRULE& r) { return r.number == number; }),
               m_list.end());
  return status;
}

const DOORRULE* CDoorRuleManager::FindRule(std::int32_t number) const {
  for (const DOORRULE& r : m_list) {
    if (r.number == number)
      return &r;
  }
  return nullptr;
}

std::string CDoorRuleManager::GetRuleName(std::int32_t number) const {
  const DOORRULE* r = FindRule(number);
  return r ? GbkFieldToUtf8(r->name) : std::string();
}

ComboEntries CDoorRuleManager::PriorityEntries() {
  ComboEntries out;
  for (int i = 1; i <= 5; ++i)
    out.emplace_back(GetPriorityText(i), i);
  return out;
}

std::string CDoorRuleManager::GetPriorityText(int value) {
  return std::to_string(value) + "级";
}

ComboEntries CDoorRuleManager::RestrictionEntries() {
  return {{"无限制", 0}, {"需管理员陪同", 1}, {"需控制台刷卡", 2}};
}

std::string CDoorRuleManager::GetRestrictionText(int value) {
  for (const auto& e : RestrictionEntries()) {
    if (e.second == value)
      return e.first;
  }
  return std::string();
}

ComboEntries CDoorRuleManager::DoorEventEntries() {
  return {{"全部", 0}, {"门外刷卡", 1}, {"门内按钮", 0x1002}};
}

std::string CDoorRuleManager::GetDoorEventText(int flags) {
  if (flags == 0)
    return "未知";
  const bool button = (flags & 0x1000) != 0;
  if (flags & 0x1)
    return button ? "门外按钮" : "门外刷卡";
  if (flags & 0x2)
    return button ? "门内按钮" : "门内刷卡";
  return std::string();
}

ComboEntries CDoorRuleManager::EntryKindEntries() {
  return {{"全部", 0}, {"管理员进入", 1}, {"指定用户组", 2}, {"来宾", 4}};
}

std::string CDoorRuleManager::GetEntryKindText(int flags) {
  std::string text = flags == 0 ? "未知|" : "";
  if (flags & 0x1)
    text += "管理员进入|";
  else if (flags & 0x2)
    text += "指定用户组|";
  else if (flags & 0x4)
    text += "来宾|";
  if (flags & 0x8)
    text += "控制台已刷卡|";
  if (flags & 0x80)
    text = "未知|";
  if (flags & 0x100)
    text += "允许开门";
  if (flags & 0x200)
    text += "禁止开门";
  return text;
}

std::string CDoorRuleManager::TimeText(int hhmm) {
  return std::to_string(hhmm / 100) + ":" + std::to_string(hhmm % 100);
}

std::string CDoorRuleManager::CaptionText(int count) {
  return "门禁准入规则      总规则数:" + std::to_string(count);
}

DoorRuleInput DoorRuleInputOf(const DOORRULE& rule) {
  DoorRuleInput in;
  in.number = rule.number;
  in.name = GbkFieldToUtf8(rule.name);
  in.groupOnly = rule.courseClass != 0;
  in.identity = rule.identity;
  in.department = rule.department;
  in.roomKind = rule.roomKind;
  in.courseClass = rule.courseClass;
  in.priority = rule.priority;
  in.restriction = rule.restriction;
  in.startHour = rule.earliest / 100;
  in.startMinute = rule.earliest % 100;
  in.endHour = rule.latest / 100;
  in.endMinute = rule.latest % 100;
  in.description = GbkFieldToUtf8(rule.description);
  return in;
}

namespace {

const char kAny[] = "无限制";

bool IsCourse(const USERCLASS& c) {
  return (c.kind & CLASSKIND_COURSE) != 0;
}

// The entries, with `keep` added (as its number) when none of them is it.
ComboEntries Keeping(ComboEntries entries, int keep) {
  for (const auto& e : entries)
    if (e.second == keep)
      return entries;
  entries.emplace_back(std::to_string(keep), keep);
  return entries;
}

std::string NameIn(const ComboEntries& entries, int id) {
  if (id == 0)
    return kAny;
  for (const auto& [name, value] : entries)
    if (value == id)
      return name;
  return std::to_string(id);
}

}  // namespace

ComboEntries DoorRuleTargets::IdentityEntries(int keep) const {
  ComboEntries out = {{kAny, 0}};
  for (const auto& e : identities)
    if (e.second != 0)
      out.push_back(e);
  return Keeping(std::move(out), keep);
}

ComboEntries DoorRuleTargets::DepartmentEntries(int keep) const {
  ComboEntries out = {{kAny, 0}};
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_GROUP && !IsCourse(c))
      out.emplace_back(GbkFieldToUtf8(c.name), c.id);
  return Keeping(std::move(out), keep);
}

ComboEntries DoorRuleTargets::CourseGroupEntries(int keep) const {
  ComboEntries out;
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_GROUP && IsCourse(c))
      out.emplace_back(GbkFieldToUtf8(c.name), c.id);
  return keep == 0 ? out : Keeping(std::move(out), keep);
}

ComboEntries DoorRuleTargets::CourseClassEntries(int group, int keep) const {
  ComboEntries out;
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_CLASS && IsCourse(c) && c.parentId == group)
      out.emplace_back(GbkFieldToUtf8(c.name), c.id);
  return keep == 0 ? out : Keeping(std::move(out), keep);
}

ComboEntries DoorRuleTargets::RoomKindEntries() {
  ComboEntries out = {{kAny, 0}};
  for (int i = 1; i <= 10; ++i)
    out.emplace_back("类别" + std::to_string(i), i);
  return out;
}

int DoorRuleTargets::GroupOfCourseClass(int classId) const {
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_CLASS && c.id == classId)
      return c.parentId;
  return 0;
}

std::string DoorRuleTargets::IdentityText(int id) const {
  return NameIn(identities, id);
}

std::string DoorRuleTargets::DepartmentText(int id) const {
  return NameIn(DepartmentEntries(0), id);
}

std::string DoorRuleTargets::CourseClassText(int id) const {
  for (const USERCLASS& c : classes)
    if (c.type == USERCLASS_CLASS && c.id == id)
      return GbkFieldToUtf8(c.name);
  return id == 0 ? kAny : std::to_string(id);
}

std::string DoorRuleTargets::RoomKindText(int number) const {
  if (number == 0)
    return kAny;
  for (const auto& [name, value] : timeKinds)
    if (value == number)
      return name;
  return "类别" + std::to_string(number);
}

std::string CheckDoorRuleInput(const DoorRuleInput& in) {
  // The dialog's range checks come first; this guards the record.
  const bool inRange = in.number >= 1 && in.number <= 999999 && in.startHour >= 0 && in.startHour <= 23 &&
                       in.startMinute >= 0 && in.startMinute <= 59 && in.endHour >= 0 && in.endHour <= 23 &&
                       in.endMinute >= 0 && in.endMinute <= 59;
  if (!inRange)
    return "输入的数值超出范围！";
  if (GbkLength(in.name) > 31 || GbkLength(in.description) > 31)
    return "输入的文字过长！";
  // A rule for the members of a course class without the class would admit everyone.
  if (in.groupOnly && in.courseClass == 0)
    return "请选择课程班！";
  return std::string();
}

DOORRULE DoorRuleOf(const DoorRuleInput& in, const DOORRULE& old) {
  DOORRULE r = old;
  r.number = in.number;
  CopyToGbkField(r.name, in.name);
  r.identity = in.groupOnly ? 0 : in.identity;
  r.department = in.groupOnly ? 0 : in.department;
  r.courseClass = in.groupOnly ? in.courseClass : 0;
  r.roomKind = in.roomKind;
  r.priority = in.priority;
  r.restriction = in.restriction;
  r.earliest = in.startHour * 100 + in.startMinute;
  r.latest = in.endHour * 100 + in.endMinute;
  CopyToGbkField(r.description, in.description);
  return r;
}
