#pragma once
// The record of the current tree node, kept by the document and read by the list
// view and the managers.

#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t NODE_ORIGIN_TREE = 1;
inline constexpr std::int32_t NODE_ORIGIN_LIST = 2;

struct TREENODEREC {
  std::int32_t NodeKind;   // 0 when nobody is logged on
  std::int32_t Image;      // image index of the node or of the list row that refined it
  std::int32_t Origin;     // NODE_ORIGIN_TREE or NODE_ORIGIN_LIST
  std::uint32_t ItemData;  // 0 for fixed nodes
  char Name[100];          // at most 99 characters; longer texts are cut
};
static_assert(sizeof(TREENODEREC) == 116);
static_assert(offsetof(TREENODEREC, ItemData) == 12 && offsetof(TREENODEREC, Name) == 16);
