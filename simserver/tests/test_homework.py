import unittest

from simserver.handlers import homework as hw
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_EMPTY, STATUS_EXISTS, STATUS_NO_DATA, STATUS_REFUSED
from simserver.tests.areas import AreaCase


def directory(teacher, cls, name="作业"):
    return hw.FTPGROUPREC.pack(TeacherID=teacher, ClassID=cls, DirName=name, Extra=bytes(32))


class HomeworkDirectories(AreaCase):
    def setUp(self):
        super().setUp()
        self.course = self.rows("SELECT DepID FROM tblDepartment WHERE DepType = 15 AND Kind & 2")[0][0]
        self.plain_class = self.rows("SELECT DepID FROM tblDepartment WHERE DepType = 15 AND Kind = 1")[0][0]
        teachers = self.rows("SELECT UserID FROM tblUser WHERE Identity = 512 AND DiskQuota > 0 ORDER BY UserID")
        self.teacher, self.other = teachers[0][0], teachers[-1][0]
        self.student = self.rows("SELECT UserID FROM tblUser WHERE Identity = 256")[0][0]

    def test_demo_lists_directories_of_teachers(self):
        count, data = self.send(hw.LIST_DIRS)
        self.assertGreaterEqual(count, 1)
        for rec in hw.FTPGROUPREC.unpack_many(data, count):
            self.assertEqual(rec["ClassID"], self.course)

    def test_create_and_delete_with_refusals(self):
        self.send(hw.DELETE_DIR, directory(self.other, self.course))
        status, data = self.send(hw.CREATE_DIR, directory(self.other, self.course, "网络作业"))
        self.assertEqual(status, 0)
        self.assertEqual(hw.FTPGROUPREC.unpack(data)["DirName"], "网络作业")
        self.assert_cases([
            ("twice", hw.CREATE_DIR, directory(self.other, self.course), STATUS_EXISTS),
            ("no name", hw.CREATE_DIR, directory(self.teacher, self.course, " "), STATUS_EMPTY),
            ("a student", hw.CREATE_DIR, directory(self.student, self.course), STATUS_NO_DATA),
            ("no course class", hw.CREATE_DIR, directory(self.teacher, self.plain_class), STATUS_NO_DATA),
            ("short", hw.CREATE_DIR, directory(self.teacher, self.course)[:103], STATUS_BAD_PACKET),
            ("not logged on", hw.LIST_DIRS, b"", STATUS_REFUSED, None),
            ("delete", hw.DELETE_DIR, directory(self.other, self.course), 0),
            ("delete again", hw.DELETE_DIR, directory(self.other, self.course), STATUS_NO_DATA),
        ])


if __name__ == "__main__":
    unittest.main()
