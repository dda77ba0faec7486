"""Sites and branch servers, their PCs and the site usage tables, in the
tagged-field form (simserver.kels).

  0x510001 sites            SITELISTQUERY -> KeST KELSTATION (every site this server knows)
  0x510002 save site        KELSTATION -> KelS KELSTATION (created or changed by its id)
  0x510003 delete site      KELSTATION (id) -> status
  0x510101 branch sites     KELIDQUERY (site id in field 1; field 0 the kind the console
                            asks with, 4 or 6, which lists the same) -> KeST KELSTATION; asked of a
                            branch server by a console that is not logged on there, so it
                            reads and answers without a logon
  0x510111 site PCs         KELIDQUERY (site id) -> KeST STAPCINFO (also without a logon)
  0x520002 usage records    SITEUSAGEQUERY {begin, end, by, text, site} -> KeST STAUSERECORD
  0x520003 usage stats      SITEUSAGEQUERY -> KeST STAUSESTAT (computed from the use records)
  0x520004 utilisation      SITEUSAGEQUERY -> KelS STAUTILISATION
  0x520005 web visits       SITEUSAGEQUERY -> KeST VISITWEBREC

A failed request carries a KelCommError record. `python3 -m simserver --branch
ID` runs as the branch server of site ID: its demo sites are its own reading
rooms (ID x 1000 + n).
"""

from __future__ import annotations

import time

from simserver import kels
from simserver.handlers import Reply, Request, handler
from simserver.handlers.common import STATUS_BAD_PACKET, STATUS_NO_DATA, STATUS_REFUSED

GET_SITES = 0x510001
SAVE_SITE = 0x510002
DELETE_SITE = 0x510003
BRANCH_SITES = 0x510101
SITE_PCS = 0x510111
USAGE_RECORDS = 0x520002
USAGE_STATS = 0x520003
UTILISATION = 0x520004
WEB_VISITS = 0x520005

T = kels.RECORD_TYPES
STATION_COLUMNS = ("StationID", "Name", "IP", "Level", "Location", "Kind", "State", "Person", "Phone", "Mobile",
                   "Email", "Note")

SCHEMA = """
CREATE TABLE IF NOT EXISTS tblStation (
    StationID INTEGER PRIMARY KEY, Name TEXT NOT NULL, IP TEXT, Level INTEGER, Location TEXT,
    Kind INTEGER NOT NULL, State INTEGER NOT NULL DEFAULT 1, Person TEXT, Phone TEXT, Mobile TEXT,
    Email TEXT, Note TEXT
);
CREATE TABLE IF NOT EXISTS tblStationPC (
    SiteID INTEGER NOT NULL, MachineNo INTEGER NOT NULL, IP INTEGER NOT NULL DEFAULT 0, MachineName TEXT,
    State INTEGER NOT NULL DEFAULT 0, IDCard TEXT, TrueName TEXT, LogonTime INTEGER NOT NULL DEFAULT 0,
    IDType TEXT, Identity INTEGER NOT NULL DEFAULT 0, Age INTEGER NOT NULL DEFAULT 0,
    Sex INTEGER NOT NULL DEFAULT 0, RemainToday INTEGER NOT NULL DEFAULT 0, Used INTEGER NOT NULL DEFAULT 0,
    RemainNow INTEGER NOT NULL DEFAULT 0, NetMode TEXT, SoftMode TEXT,
    PRIMARY KEY (SiteID, MachineNo)
);
CREATE TABLE IF NOT EXISTS STAUSERECORD (
    SiteID INTEGER NOT NULL, IDCard TEXT, TrueName TEXT, IP INTEGER NOT NULL DEFAULT 0,
    MachineNo INTEGER NOT NULL DEFAULT 0, StartTime INTEGER NOT NULL, EndTime INTEGER NOT NULL, MachineName TEXT
);
CREATE TABLE IF NOT EXISTS VISITWEBREC (
    SiteID INTEGER NOT NULL, IDCard TEXT, Name TEXT, Url TEXT, IP INTEGER NOT NULL DEFAULT 0,
    MachineNo INTEGER NOT NULL DEFAULT 0, RoomNo INTEGER NOT NULL DEFAULT 0, VisitTime INTEGER NOT NULL,
    VisitIP INTEGER NOT NULL DEFAULT 0, VisitPort INTEGER NOT NULL DEFAULT 80
);
"""

# The site this server is the branch server of (0: the central server); set by --branch.
branch_site = 0


class _Failed(Exception):
    def __init__(self, status: int, message: str):
        super().__init__(message)
        self.status = status
        self.message = message


def _fail(status: int, message: str):
    raise _Failed(status, message)


def _kelsguard(fn):
    """Failures become a status with an error record."""

    def run(req: Request) -> Reply:
        try:
            return fn(req)
        except _Failed as exc:
            return Reply(exc.status, kels.error_reply(exc.status, exc.message, module="sites"))

    run.__name__ = fn.__name__
    return run


def _argument(req: Request, type_name: str):
    rec = kels.unpack_record(T[type_name].kinds, req.data)
    if rec is None:
        _fail(STATUS_BAD_PACKET, f"{type_name} does not unpack")
    return rec


def _logged_on(req: Request):
    if req.session is None or getattr(req.session, "admin_id", None) is None:
        _fail(STATUS_REFUSED, "not logged on")


def station_record(row) -> kels.Record:
    return T["KELSTATION"].new(*[row[c] for c in STATION_COLUMNS])


def _stations(db, where: str = "", params=()) -> bytes:
    rows = db.query(f"SELECT * FROM tblStation {where} ORDER BY StationID", params)
    return kels.pack_collection([station_record(r) for r in rows])


@handler(GET_SITES)
@_kelsguard
def get_sites(req: Request) -> Reply:
    _argument(req, "SITELISTQUERY")
    _logged_on(req)
    return Reply(0, _stations(req.db))


@handler(SAVE_SITE)
@_kelsguard
def save_site(req: Request) -> Reply:
    rec = _argument(req, "KELSTATION")
    _logged_on(req)
    values = [rec[i].get() if not rec[i].variable else rec[i].text_of() for i in range(12)]
    if not 0 < values[0] <= 999999999:
        _fail(STATUS_BAD_PACKET, "site id")
    if not values[1]:
        _fail(STATUS_BAD_PACKET, "empty site name")
    if values[5] not in (1, 2):
        _fail(STATUS_BAD_PACKET, "site kind")
    req.db.execute(f"INSERT OR REPLACE INTO tblStation({', '.join(STATION_COLUMNS)}) VALUES ({', '.join('?' * 12)})",
                   values)
    row = req.db.query("SELECT * FROM tblStation WHERE StationID = ?", (values[0],))[0]
    return Reply(0, station_record(row).pack())


@handler(DELETE_SITE)
@_kelsguard
def delete_site(req: Request) -> Reply:
    rec = _argument(req, "KELSTATION")
    _logged_on(req)
    site = rec[0].get()
    if not req.db.query("SELECT 1 FROM tblStation WHERE StationID = ?", (site,)):
        _fail(STATUS_NO_DATA, "no such site")
    req.db.execute("DELETE FROM tblStation WHERE StationID = ?", (site,))
    return Reply(0)


@handler(BRANCH_SITES)
@_kelsguard
def branch_sites(req: Request) -> Reply:
    rec = _argument(req, "KELIDQUERY")
    site = rec[1].get()
    if site:
        return Reply(0, _stations(req.db, "WHERE StationID = ? OR StationID / 1000 = ?", (site, site)))
    return Reply(0, _stations(req.db))


PC_COLUMNS = ("SiteID", None, "MachineNo", "IP", "MachineName", "State", "IDCard", "TrueName", "LogonTime", "IDType",
              "Identity", None, "Age", "Sex", "RemainToday", "Used", "RemainNow", "NetMode", "SoftMode", None)


@handler(SITE_PCS)
@_kelsguard
def site_pcs(req: Request) -> Reply:
    rec = _argument(req, "KELIDQUERY")
    rows = req.db.query("SELECT * FROM tblStationPC WHERE SiteID = ? ORDER BY MachineNo", (rec[1].get(),))
    return Reply(0, kels.pack_collection([T["STAPCINFO"].new(*[r[c] if c else None for c in PC_COLUMNS])
                                          for r in rows]))


def _usage(req: Request):
    rec = _argument(req, "SITEUSAGEQUERY")
    _logged_on(req)
    begin, end, site = rec[0].get(), rec[1].get(), rec[4].get()
    if begin > end:
        _fail(STATUS_BAD_PACKET, "begin after end")
    return begin, end, site


# The search kinds of a usage query: column and whether it is a number; the
# text is always bound, never pasted.
_SEARCH_COLUMNS = {
    USAGE_RECORDS: {1: ("IDCard", False), 2: ("TrueName", False), 3: ("MachineNo", True), 6: ("MachineName", False)},
    WEB_VISITS: {1: ("IDCard", False), 2: ("Name", False), 3: ("MachineNo", True), 4: ("RoomNo", True),
                 5: ("Url", False)},
}


def _search(req: Request, code: int) -> tuple[str, tuple]:
    """The search condition of field 3 (kind) and 4 (text); kind 0 or an unknown kind finds all."""
    rec = _argument(req, "SITEUSAGEQUERY")
    kind, text = rec[2].get(), rec[3].text_of() or ""
    column = _SEARCH_COLUMNS[code].get(kind)
    if column is None:
        return "", ()
    name, numeric = column
    if numeric:
        try:
            return f" AND {name} = ?", (int(text),)
        except ValueError:
            return " AND 0", ()
    if name == "Url":
        escaped = text.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_")
        return f" AND {name} LIKE ? ESCAPE '\\'", (f"%{escaped}%",)
    return f" AND {name} = ?", (text,)


def _day_seconds(day: int, end: bool = False) -> int:
    t = time.struct_time((day // 10000, day // 100 % 100, day % 100, 23 if end else 0, 59 if end else 0,
                          59 if end else 0, 0, 0, -1))
    return int(time.mktime(t))


@handler(USAGE_RECORDS)
@_kelsguard
def usage_records(req: Request) -> Reply:
    begin, end, site = _usage(req)
    cond, args = _search(req, USAGE_RECORDS)
    rows = req.db.query("SELECT * FROM STAUSERECORD WHERE (? = 0 OR SiteID = ?) AND StartTime BETWEEN ? AND ?" + cond +
                        " ORDER BY StartTime", (site, site, _day_seconds(begin), _day_seconds(end, True)) + args)
    return Reply(0, kels.pack_collection([
        T["STAUSERECORD"].new(None, r["SiteID"], r["IDCard"], r["TrueName"], None, None, None, None, r["IP"],
                              r["MachineNo"], None, None, r["StartTime"], r["EndTime"], None, r["MachineName"])
        for r in rows]))


# ---- usage statistics (0x520003) ----
# Computed from the same use records as 0x520002: one record per local day of
# the uses' start, {site, day yyyymmdd, distinct ID cards, uses, seconds used};
# a use whose end lies before its start counts no time. Only bound values.

_STATS_SQL = ("SELECT CAST(strftime('%Y%m%d', StartTime, 'unixepoch', 'localtime') AS INTEGER) AS Day,"
              " COUNT(DISTINCT IDCard) AS Users, COUNT(*) AS Uses, SUM(MAX(EndTime - StartTime, 0)) AS Seconds"
              " FROM STAUSERECORD WHERE (? = 0 OR SiteID = ?) AND StartTime BETWEEN ? AND ?"
              " GROUP BY Day ORDER BY Day")


@handler(USAGE_STATS)
@_kelsguard
def usage_stats(req: Request) -> Reply:
    begin, end, site = _usage(req)
    rows = req.db.query(_STATS_SQL, (site, site, _day_seconds(begin), _day_seconds(end, True)))
    return Reply(0, kels.pack_collection([
        T["STAUSESTAT"].new(site, r["Day"], r["Users"], r["Uses"], r["Seconds"]) for r in rows]))


# ---- utilisation (0x520004) ----
# The PCs of a site in use in each minute of a day, counted from its machine-use
# records: a PC counts in a minute when one of its uses overlaps it, once however
# many do. Field 0 is the site's number of PCs (unset when the site lists none),
# 1 the day, 2 the most PCs in use at once.

def minutes_in_use(uses, day_start: int) -> list[int]:
    """Per-minute counts of distinct PCs from (pc, start, end) seconds."""
    busy: dict[object, bytearray] = {}
    for pc, start, end in uses:
        first = max(0, (start - day_start) // 60)
        last = min(1440, (end - day_start + 59) // 60)  # the minute the use ends in still counts
        if last > first:
            busy.setdefault(pc, bytearray(1440))[first:last] = b"\x01" * (last - first)
    counts = [0] * 1440
    for marks in busy.values():
        for m, used in enumerate(marks):
            counts[m] += used
    return counts


@handler(UTILISATION)
@_kelsguard
def utilisation(req: Request) -> Reply:
    begin, _, site = _usage(req)
    day_start, day_end = _day_seconds(begin), _day_seconds(begin, True) + 1
    rows = req.db.query("SELECT SiteID, MachineNo, StartTime, EndTime FROM STAUSERECORD"
                        " WHERE (? = 0 OR SiteID = ?) AND StartTime < ? AND EndTime > ?",
                        (site, site, day_end, day_start))
    minutes = minutes_in_use((((r["SiteID"], r["MachineNo"]), r["StartTime"], r["EndTime"]) for r in rows), day_start)
    pcs = req.db.query("SELECT COUNT(*) AS n FROM tblStationPC WHERE (? = 0 OR SiteID = ?)", (site, site))[0]["n"]
    return Reply(0, T["STAUTILISATION"].new(pcs or None, begin, max(minutes), *minutes).pack())


def demo_utilisation(db):
    """Site 1002's twenty PCs over the demo term's known day (2024-10-01): a use
    per PC and hour, so hour 9 is half used and hour 10 fully; and one use that
    runs past midnight."""
    _fill_pcs(db, 1002, 20)
    start = _day_seconds(20241001)
    in_use = {8: 6, 9: 10, 10: 20, 11: 16, 12: 4, 13: 8, 14: 18, 15: 12}
    for hour, count in in_use.items():
        for pc in range(1, count + 1):
            db.execute("INSERT INTO STAUSERECORD VALUES (?,?,?,?,?,?,?,?)",
                       (1002, "", "", 0x7F000200 + pc, pc, start + hour * 3600, start + (hour + 1) * 3600,
                        f"PC{pc:02d}"))
    db.execute("INSERT INTO STAUSERECORD VALUES (?,?,?,?,?,?,?,?)",
               (1002, "", "", 0x7F000201, 1, start + 23 * 3600 + 1800, start + 24 * 3600 + 1800, "PC01"))


@handler(WEB_VISITS)
@_kelsguard
def web_visits(req: Request) -> Reply:
    begin, end, site = _usage(req)
    cond, args = _search(req, WEB_VISITS)
    rows = req.db.query("SELECT * FROM VISITWEBREC WHERE (? = 0 OR SiteID = ?) AND VisitTime BETWEEN ? AND ?" + cond +
                        " ORDER BY VisitTime", (site, site, _day_seconds(begin), _day_seconds(end, True)) + args)
    return Reply(0, kels.pack_collection([
        T["VISITWEBREC"].new(None, None, r["IDCard"], r["Name"], r["Url"], r["IP"], r["MachineNo"], r["RoomNo"],
                             None, r["VisitTime"], r["VisitIP"], r["VisitPort"])
        for r in rows]))


def demo_usage_days(db):
    """Uses of the library's reading room on the days before today (today has
    its own record below): 1 day back 3 uses by 2 cards, 1 h + 30 min + 45 min;
    2 days back 1 use of 2 h; 4 days back 2 uses by one card, 20 min each."""
    noon = _day_seconds(int(time.strftime("%Y%m%d"))) + 12 * 3600
    uses = [(1, "330100200001011234", "陈晨", 9 * 60, 60), (1, "330100200001015678", "林木", 10 * 60, 30),
            (1, "330100200001011234", "陈晨", 14 * 60, 45), (2, "330100200001015678", "林木", 9 * 60, 120),
            (4, "330100200001019999", "高山", 8 * 60, 20), (4, "330100200001019999", "高山", 13 * 60, 20)]
    for back, card, name, start, minutes in uses:
        # From noon, so a change of summer time never moves the day.
        day = int(time.strftime("%Y%m%d", time.localtime(noon - back * 86400)))
        begin = _day_seconds(day) + start * 60
        db.execute("INSERT INTO STAUSERECORD VALUES (?,?,?,?,?,?,?,?)",
                   (1001, card, name, 0x7F000102, 2, begin, begin + minutes * 60, "Y001_02"))


# ---- demo ----

def _station(db, *values):
    db.execute(f"INSERT OR REPLACE INTO tblStation({', '.join(STATION_COLUMNS)}) VALUES ({', '.join('?' * 12)})",
               values)


def demo(db):
    if branch_site:
        fill_branch(db, branch_site)
        return
    # Two branch servers: one answers on 127.0.0.2 (a second simulator), the
    # other's address has nobody behind it.
    _station(db, 3, "城东分中心", "127.0.0.2", 2, "城东区文化路8号", 1, 2, "王强", "0571-8801", "13900000003",
             "east@example.org", "省分中心")
    _station(db, 4, "城西分中心", "127.0.0.3", 4, "城西区学院路2号", 1, 2, "李敏", "0571-8802", "13900000004",
             "west@example.org", "")
    _station(db, 1001, "图书馆电子阅览室", "", 6, "图书馆三楼", 2, 2, "张华", "0571-8803", "", "", "")
    _station(db, 1002, "社区电子阅览室", "", 6, "文化站", 2, 1, "赵六", "", "", "", "")
    _fill_pcs(db, 1001, 3)
    demo_usage_days(db)
    # Today's use and visit: within the last hour, but never before midnight,
    # so that they stay today's also just after the day began.
    now = int(time.time())
    midnight = _day_seconds(int(time.strftime("%Y%m%d", time.localtime(now))))
    begin = max(midnight, now - 3600)
    db.execute("INSERT INTO STAUSERECORD VALUES (?,?,?,?,?,?,?,?)",
               (1001, "330100200001011234", "陈晨", 0x7F000101, 1, begin, max(begin, now - 600), "Y001_01"))
    db.execute("INSERT INTO VISITWEBREC VALUES (?,?,?,?,?,?,?,?,?,?)",
               (1001, "330100200001011234", "陈晨", "www.example.org", 0x7F000101, 1, 1, max(midnight, now - 1800),
                0x7F0000FE, 80))
    demo_utilisation(db)


def fill_branch(db, site: int):
    """A branch server's own sites: its reading rooms."""
    _station(db, site * 1000 + 1, "城东一号阅览室", "", 6, "城东区图书馆", 2, 2, "周一", "", "", "", "")
    _station(db, site * 1000 + 2, "城东二号阅览室", "", 6, "城东区文化宫", 2, 2, "吴二", "", "", "", "")
    _fill_pcs(db, site * 1000 + 1, 2)


def _fill_pcs(db, site: int, count: int):
    for n in range(1, count + 1):
        db.execute("INSERT OR REPLACE INTO tblStationPC(SiteID, MachineNo, IP, MachineName, State, IDCard, TrueName,"
                   " LogonTime, IDType, Identity, Age, Sex, RemainToday, Used, RemainNow, NetMode, SoftMode)"
                   " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   (site, n, 0x7F000100 + n, f"PC{n:02d}", 0x2 if n == 1 else 0, "330100200001011234" if n == 1 else "",
                    "陈晨" if n == 1 else "", int(time.time()) - 1200 if n == 1 else 0, "身份证" if n == 1 else "",
                    512 if n == 1 else 0, 25 if n == 1 else 0, 1 if n == 1 else 0, 100, 20, 80, "无限制", "无限制"))
