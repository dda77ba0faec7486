#include "KelICCard/ICCard.h"

#include "KelICCard/IDCardReader.h"

// The object holds nothing; the reader it reaches is the process's one.

CICCard::CICCard() = default;

CICCard::~CICCard() {
  CIDCardReader::Instance().Forget(this);
}

CICCard::CICCard(const CICCard&) {}

CICCard& CICCard::operator=(const CICCard&) {
  return *this;
}

int CICCard::Initialize(HWND, int port) {
  return CIDCardReader::Instance().Open(this, port);
}

int CICCard::Exit() {
  return CIDCardReader::Instance().Close(this);
}

// The T10 reader holds no purse: the card-writing operations have fixed answers.
int CICCard::ReadInfoFromCard(ICCARDINFO*) {
  return 0;
}

int CICCard::WriteUsedMoneyToCard(ICFULLUSERINFO*, int) {
  return 1;
}

int CICCard::WriteUsedMoneyToCard(const char*, std::int32_t) {
  return 1;
}

int CICCard::CardOpOver() {
  return 1;
}

int CICCard::HaveLastFailed(const char*) {
  return 0;
}

int CICCard::ProcessLastFailed(const char*) {
  return 1;
}

int CICCard::ClearLastFailed(const char*) {
  return 1;
}

int CICCard::WriteUserInfoToCard(ICFULLUSERINFO*, int) {
  return 1;
}

int CICCard::InitializeCard(ICFULLUSERINFO*, int) {
  return 1;
}

int CICCard::ReadFullInfoFromCard(ICFULLUSERINFO* info, int size) {
  return CIDCardReader::Instance().ReadFullInfo(info, size);
}

int CICCard::AssignCardID(const char*, unsigned char*) {
  return 1;
}

int CICCard::ClearCard(int) {
  return 1;
}
