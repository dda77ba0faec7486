// The print layout on paper: regions, check boxes, inch forms and a table
// drawn into a PDF through the device the console prints with.
#include "console/print/Page.h"
#include "console/print/PrintRegion.h"
#include "console/print/PrintTable.h"
#include "console/print/QtPrintDevice.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintPdf, RegionsCheckBoxesAndInchFormsOnAPdfPage) {
  TempDir dir;
  const std::string path = dir.file("layout.pdf");
  {
    std::unique_ptr<CPrintDevice> dev = CreateQtPrintDevice(false, path);
    ASSERT_NE(dev, nullptr);
    ASSERT_TRUE(dev->StartDoc("版面"));
    ASSERT_TRUE(dev->StartPage());
    CPage page(0, 0, dev->PageWidth(), dev->PageHeight(), dev.get(), kMapText);
    page.PrintInches(0.5, 0.5, kTextBold, 16, "打印版面");
    CPrintRegion* region = page.CreateRegionInches(1.0, 0.5, 3.0, 4.5);
    ASSERT_NE(region, nullptr);
    region->PrintTitle("区域标题", 12, kTextBoxed | kTextCenter | kTextSingleLine, kFillDarkGrey);
    region->DrawFrame();
    page.PrintInRegionInches(region, 0.1, 0.1, kTextPlain, 10, "区域内的文字");
    page.PrintCheckBoxInches(region, "已选", TRUE, 0.5, 0.1, 10, FALSE, 1, 0, kTextPlain);
    page.PrintCheckBoxInches(region, "未选", FALSE, 0.8, 0.1, 10, TRUE, 1, 0, kTextPlain);
    page.PrintCheckBoxInches("涂满", TRUE, 3.5, 0.5, 10, FALSE, 1, kFillGrey, kTextPlain);
    page.DrawLineInches(3.2, 0.5, 3.2, 4.5, 2, kLineDash);
    page.DrawBoxInches(region, 1.2, 0.1, 1.6, 2.0, 1, kFillLightGrey, 0);
    page.PrintInBoxInches(4.0, 0.5, 4.5, 4.5, kTextCenter | kTextBoxed, 10, "方框");
    PRINTTABLEDEF def;
    def.inInches = 1;
    def.columns = 3;
    def.rows = 2;
    def.top = 5.0;
    def.left = 0.5;
    def.right = 4.5;
    def.column[0].title = "编号";
    page.PrintTable(&def);
    page.PrintTableCell(&def, 0, 0, 10, kTextPlain, "1");
    ASSERT_TRUE(dev->EndPage());
    ASSERT_TRUE(dev->EndDoc());
  }
  const std::string pdf = ReadFileBytes(path);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_GT(pdf.size(), 1000u);
}

}  // namespace
