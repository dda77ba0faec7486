import unittest

from simserver.handlers import doorrule as dr
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_NO_DATA, STATUS_NUMBER_EXISTS, STATUS_REFUSED
from simserver.tests.areas import PLAIN, AreaCase


def rule(**fields) -> bytes:
    values = dict(RuleNo=10, RuleName="早读", Priority=1, Restriction=0, EarliestTime=705, LatestTime=2130,
                  Description="早读进入")
    values.update(fields)
    return dr.DOORRULE.pack(values)


class DoorRules(AreaCase):
    def test_create_modify_delete(self):
        status, data = self.send(dr.CREATE_RULE, rule())
        self.assertEqual(status, 0)
        self.assertEqual(dr.DOORRULE.unpack(data)["EarliestTime"], 705)
        self.assert_cases([
            ("number taken", dr.CREATE_RULE, rule(RuleNo=1), STATUS_NUMBER_EXISTS),
            ("number 0", dr.CREATE_RULE, rule(RuleNo=0), STATUS_BAD_PACKET),
            ("number 1000000", dr.CREATE_RULE, rule(RuleNo=1000000), STATUS_BAD_PACKET),
            ("priority 6", dr.CREATE_RULE, rule(RuleNo=11, Priority=6), STATUS_BAD_PACKET),
            ("restriction 3", dr.CREATE_RULE, rule(RuleNo=11, Restriction=3), STATUS_BAD_PACKET),
            ("room kind 11", dr.CREATE_RULE, rule(RuleNo=11, RoomKind=11), STATUS_BAD_PACKET),
            ("minute 60", dr.CREATE_RULE, rule(RuleNo=11, EarliestTime=760), STATUS_BAD_PACKET),
            ("hour 24", dr.CREATE_RULE, rule(RuleNo=11, LatestTime=2400), STATUS_BAD_PACKET),
            ("plain administrator", dr.CREATE_RULE, rule(RuleNo=11), STATUS_REFUSED, PLAIN),
            ("long", dr.CREATE_RULE, rule(RuleNo=11) + b"\0", STATUS_BAD_PACKET),
            ("modify", dr.MODIFY_RULE, rule(RuleName="晚自习", CourseClass=4, Priority=2), 0),
            ("modify unknown", dr.MODIFY_RULE, rule(RuleNo=12), STATUS_NO_DATA),
            ("delete by number only", dr.DELETE_RULE, dr.DOORRULE.pack(RuleNo=3), 0),
            ("delete again", dr.DELETE_RULE, dr.DOORRULE.pack(RuleNo=3), STATUS_NO_DATA),
            ("delete short", dr.DELETE_RULE, dr.DOORRULE.pack(RuleNo=2)[:4], STATUS_BAD_PACKET),
        ])
        self.assertEqual(self.rows("SELECT RuleNo, RuleName, CourseClass, Priority FROM tblDoorRule ORDER BY RuleNo"),
                         [(1, "学生日间", 0, 3), (2, "课程班专用", 1, 1), (10, "晚自习", 4, 2)])


if __name__ == "__main__":
    unittest.main()
