// CNewsManager: columns and items against the simulator, the first of two
// columns with one id, the item filter by column, a links column that takes
// no items, the date check and the editors' rules.
#include "console/control/NewsManager.h"

#include "tests/console/control/ControlFakes.h"
#include "tests/support/SimLogon.h"
#include "tests/support/SimServerProcess.h"

#include <gtest/gtest.h>

namespace {

TEST(NewsSimTest, ColumnsAndItemsThroughTheServer) {
  SimServerProcess sim({"--demo"});
  ASSERT_TRUE(sim.ok()) << sim.error();
  SimLogon logon;
  ASSERT_TRUE(logon.LogOn(sim.port(), "admin"));
  CNewsManager news(&logon.Sock());
  ASSERT_TRUE(news.LoadColumns());
  ASSERT_TRUE(news.LoadItems());
  EXPECT_EQ(news.Columns().size(), 5u);
  EXPECT_EQ(news.ItemRows(1).size(), 3u);
  EXPECT_EQ(news.ItemRows(2).size(), 1u);
  EXPECT_EQ(news.ColumnRows()[0].cells[1], "新书推荐");
  EXPECT_EQ(news.GetColumnType(5), kColumnLinks);

  std::string message, why;
  CKelStruct<KELRCNAVICLASS> column;
  ASSERT_TRUE(ApplyColumnInput(column, {"讲座视频", "6", 4, 99, 2, ""}, "admin", &why)) << why;
  ASSERT_EQ(news.SetColumn(column, &message), 0) << message;
  const LONG id = column[newsf::kColId].Value();
  CKelStruct<KELRCNAVI> item;
  ItemInput in;
  in.name = "宇宙";
  in.position = 2;
  in.second = 3;
  in.date = 20241001;
  ASSERT_TRUE(ApplyItemInput(item, 4, id, in, "admin", &why)) << why;
  EXPECT_EQ(ServerText(item[newsf::kItemAuthor]), "3");  // videos keep their second category there
  ASSERT_EQ(news.SetItem(item, &message), 0) << message;
  EXPECT_EQ(news.ItemRows(id).size(), 1u);

  // The server refuses items in a links column too.
  CKelStruct<KELRCNAVI> link;
  link[newsf::kItemColumn].SetValue(5);
  link[newsf::kItemPosition].SetValue(1);
  link[newsf::kItemName].SetTextUtf8("导航");
  EXPECT_EQ(news.SetItem(link, &message), 0x1000009);
  EXPECT_EQ(message, "该栏目下不需要新建资源");

  ASSERT_EQ(news.DeleteColumn(id, &message), 0) << message;
  EXPECT_TRUE(news.ItemRows(id).empty());
  EXPECT_EQ(news.DeleteColumn(id, &message), 0x100000C);
}

TEST(NewsWireTest, TheFirstOfTwoColumnsWithOneIdStays) {
  ScriptedChannel channel;
  CNewsManager news(nullptr);
  news.Channel().SetSender(channel.Sender());
  CKelStruct<KELRCNAVICLASS> a, b;
  a[newsf::kColId].SetValue(4);
  a[newsf::kColName].SetTextUtf8("先");
  b[newsf::kColId].SetValue(4);
  b[newsf::kColName].SetTextUtf8("后");
  channel.replies.push_back({true, 0, Collection<KELRCNAVICLASS>({&a, &b})});
  ASSERT_TRUE(news.LoadColumns());
  ASSERT_EQ(news.Columns().size(), 1u);
  EXPECT_EQ(ServerText((*news.FindColumn(4))[newsf::kColName]), "先");
  // The items' time-out has a text of its own.
  std::string message;
  EXPECT_EQ(news.GetItems(&message), KELREQ_FAILED);
  EXPECT_EQ(message, "获取资讯信息超时");
}

TEST(NewsRulesTest, EditorsAndTexts) {
  std::string why;
  CKelStruct<KELRCNAVICLASS> column;
  for (const char* bad : {"0", "100000000", "", "1x"})
    EXPECT_FALSE(ApplyColumnInput(column, {"名", bad, 1, 99, 2, ""}, "admin", &why)) << bad;
  EXPECT_TRUE(ApplyColumnInput(column, {"名", "99999999", 16, 99, 2, ""}, "admin", &why));
  EXPECT_EQ(ServerText(column[newsf::kColOperator]), "admin");

  CKelStruct<KELRCNAVI> item;
  ItemInput in;
  in.name = "x";
  EXPECT_FALSE(ApplyItemInput(item, kColumnLinks, 1, in, "admin", &why));
  EXPECT_EQ(why, "该栏目下不需要新建资源");

  for (LONG d : {18991231L, 20241301L, 20240100L, 20240132L, 0L})
    EXPECT_FALSE(CNewsManager::IsValidDate(d)) << d;
  EXPECT_TRUE(CNewsManager::IsValidDate(19000101));
  EXPECT_EQ(CNewsManager::PositionNames(2)[1].first, "推荐期刊");
  EXPECT_EQ(CNewsManager::PositionNames(99)[0].first, "栏目1");
  EXPECT_EQ(CNewsManager::SecondCategories(1).size(), 1u);
  EXPECT_EQ(CNewsManager::SecondCategories(4).size(), 8u);
  EXPECT_EQ(CNewsManager::ReviewColour("未审查"), 0x0000FF);
  EXPECT_EQ(CNewsManager::ReviewColour("已审查"), 0x00FF00);
  EXPECT_EQ(CNewsManager::ReviewColour("x"), -1);
  EXPECT_EQ(CNewsManager::AgeText(5), "无限制");
}

}  // namespace
