import hashlib
import os
import unittest
from unittest import mock

from simserver import digest


class Digest(unittest.TestCase):
    def test_standard_words_are_md5(self):
        for data in (b"", b"abc", b"a" * 55, b"a" * 56, b"a" * 63, b"a" * 64, bytes(range(256)) * 3):
            self.assertEqual(digest.digest(data), hashlib.md5(data).digest())

    def test_check_vectors(self):
        cases = [
            (digest.hash_password, "", "d41d8cd98f00b2"),
            (digest.hash_password, "abc", "900150983cd24f"),
            (digest.hash_password, "12345678901234567890", "100416b93d34d3"),  # the first 14 bytes
            (digest.make_digit_password, "", "28085062"),
            (digest.make_digit_password, "123456", "50085638"),
            (digest.make_digit_password, "1234567890", "76005080"),  # the first 8 bytes
        ]
        for fn, text, want in cases:
            with self.subTest(fn=fn.__name__, text=text):
                self.assertEqual(fn(text, digest.MD5_INIT), want)

    def test_password_is_cut_in_gbk_bytes(self):
        # Seven Chinese characters are 14 GBK bytes: an eighth one is not digested.
        self.assertEqual(digest.hash_password("机" * 7, digest.MD5_INIT),
                         digest.hash_password("机" * 8, digest.MD5_INIT))
        self.assertEqual(digest.hash_password("机", digest.MD5_INIT),
                         hashlib.md5("机".encode("gbk")).hexdigest()[:14])

    def test_setting_changes_the_words(self):
        with mock.patch.dict(os.environ, {"ROOK_DIGEST_INIT": "0x01234567, 89ABCDEF,FEDCBA98 76543210"}):
            self.assertEqual(digest.digest_words(), (0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210))
            self.assertNotEqual(digest.hash_password("rook"), digest.hash_password("rook", digest.MD5_INIT))
        for bad in ("1,2,3", "1,2,3,4,5", "123456789,1,2,3", "g,1,2,3"):
            self.assertIsNone(digest.parse_words(bad), bad)
        with mock.patch.dict(os.environ, {"ROOK_DIGEST_INIT": "junk"}), \
                self.assertLogs("simserver.digest", "WARNING"):
            self.assertEqual(digest.digest_words(), digest.MD5_INIT)

    def test_digest_text(self):
        self.assertTrue(digest.is_digest_text(digest.hash_password("x")))
        for bad in ("", "rook", "D41D8CD98F00B2", "d41d8cd98f00b", "d41d8cd98f00b2a"):
            self.assertFalse(digest.is_digest_text(bad), bad)


if __name__ == "__main__":
    unittest.main()
