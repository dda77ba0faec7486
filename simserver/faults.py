"""Fault switches for tests. Each switch arms a behaviour for the next N events
of its kind, on whichever connection meets them first (tests run one client per
simulator). All methods are thread-safe.

  acks          what happens to the next acknowledgements this side sends:
                a list of "drop" and "delay:<ms>" actions, one per ack
  ignore_acks   the next N acknowledgements from the client are ignored, as if lost
  reply_delay   the next N replies are sent <ms> late
  close_mid     the next reply is cut: <pieces> whole frames go out (for a single
                piece, half of its bytes), then the connection is closed
  bad_length    the next reply is replaced by a frame of length <L>
  resend        the next N data frames this side sends are each sent twice
  fragment      the next N outgoing messages are written <chunk> bytes at a time
                with <pause> ms between the writes
  no_reply      the next N requests get no reply at all
  no_hello      the next N connections get no hello
  stop          at the N-th request of a code from now the simulator goes down as if
                killed: "before" the request is handled, or "after" it was handled
                and stored (its reply never goes out). Every link is closed and
                new connections are refused until the control channel revives it
  drop_reply    the next N requests of a code are handled and stored, and their
                replies dropped; the link stays up
  cut_reply     the next reply to a request of a code, after the request was
                handled and stored, is cut like close_mid and the link closed
"""

from __future__ import annotations

import threading
from dataclasses import dataclass

FAULT_NAMES = ("acks", "ignore_acks", "reply_delay", "close_mid", "bad_length", "resend", "fragment", "no_reply",
               "no_hello", "stop", "drop_reply", "cut_reply")

STOP_BEFORE = "before"
STOP_AFTER = "after"


@dataclass
class StopRule:
    code: int
    left: int  # requests of the code still to pass, this one included
    when: str


@dataclass
class Fragment:
    chunk: int
    pause_ms: int


class FaultPlan:
    def __init__(self):
        self._lock = threading.Lock()
        self.clear()

    def clear(self):
        with self._lock:
            self._acks: list[tuple[str, int]] = []
            self._ignore_acks = 0
            self._reply_delay: list[int] = []
            self._close_mid: list[int] = []
            self._bad_length: list[int] = []
            self._resend = 0
            self._fragment: list[Fragment] = []
            self._no_reply = 0
            self._no_hello = 0
            self._stops: list[StopRule] = []
            self._drop_reply: dict[int, int] = {}
            self._cut_reply: dict[int, list[int]] = {}

    # ---- arming ----
    def stop_at(self, when: str, code: int, nth: int = 1):
        if when not in (STOP_BEFORE, STOP_AFTER):
            raise ValueError(f"stop {when!r}: before or after")
        if nth < 1:
            raise ValueError("the request to stop at counts from 1")
        with self._lock:
            self._stops.append(StopRule(code, nth, when))

    def drop_replies_of(self, code: int, count: int = 1):
        with self._lock:
            self._drop_reply[code] = self._drop_reply.get(code, 0) + count

    def cut_reply_of(self, code: int, pieces: int = 1):
        with self._lock:
            self._cut_reply.setdefault(code, []).append(pieces)
    def add_acks(self, actions: list[tuple[str, int]]):
        for action, ms in actions:
            if action not in ("drop", "delay", "ok"):
                raise ValueError(f"unknown ack action {action!r}")
            if ms < 0:
                raise ValueError("negative delay")
        with self._lock:
            self._acks += actions

    def withhold_acks(self, count: int):
        self.add_acks([("drop", 0)] * count)

    def delay_acks(self, count: int, ms: int):
        self.add_acks([("delay", ms)] * count)

    def ignore_client_acks(self, count: int):
        with self._lock:
            self._ignore_acks += count

    def delay_replies(self, count: int, ms: int):
        with self._lock:
            self._reply_delay += [ms] * count

    def close_mid_reply(self, pieces: int = 1):
        with self._lock:
            self._close_mid.append(pieces)

    def bad_length(self, length: int):
        with self._lock:
            self._bad_length.append(length)

    def resend_frames(self, count: int):
        with self._lock:
            self._resend += count

    def fragment(self, chunk: int, pause_ms: int, count: int = 1):
        if chunk < 1:
            raise ValueError("chunk must be at least 1 byte")
        with self._lock:
            self._fragment += [Fragment(chunk, pause_ms)] * count

    def withhold_replies(self, count: int):
        with self._lock:
            self._no_reply += count

    def withhold_hello(self, count: int):
        with self._lock:
            self._no_hello += count

    # ---- taking ----
    def next_ack(self) -> tuple[str, int]:
        with self._lock:
            return self._acks.pop(0) if self._acks else ("ok", 0)

    def take_ignore_ack(self) -> bool:
        with self._lock:
            if self._ignore_acks:
                self._ignore_acks -= 1
                return True
            return False

    def take_reply_delay(self) -> int:
        with self._lock:
            return self._reply_delay.pop(0) if self._reply_delay else 0

    def take_close_mid(self) -> int | None:
        with self._lock:
            return self._close_mid.pop(0) if self._close_mid else None

    def take_bad_length(self) -> int | None:
        with self._lock:
            return self._bad_length.pop(0) if self._bad_length else None

    def take_resend(self) -> bool:
        with self._lock:
            if self._resend:
                self._resend -= 1
                return True
            return False

    def take_fragment(self) -> Fragment | None:
        with self._lock:
            return self._fragment.pop(0) if self._fragment else None

    def take_no_reply(self) -> bool:
        with self._lock:
            if self._no_reply:
                self._no_reply -= 1
                return True
            return False

    def take_no_hello(self) -> bool:
        with self._lock:
            if self._no_hello:
                self._no_hello -= 1
                return True
            return False

    def take_stop(self, code: int) -> str | None:
        """Counts a request of `code`; "before" or "after" when it is the one to stop at."""
        with self._lock:
            for rule in self._stops:
                if rule.code == code:
                    rule.left -= 1
                    if rule.left == 0:
                        self._stops.remove(rule)
                        return rule.when
                    return None
            return None

    def take_drop_reply(self, code: int) -> bool:
        with self._lock:
            if self._drop_reply.get(code, 0) > 0:
                self._drop_reply[code] -= 1
                return True
            return False

    def take_cut_reply(self, code: int) -> int | None:
        with self._lock:
            cuts = self._cut_reply.get(code)
            return cuts.pop(0) if cuts else None

    def describe(self) -> str:
        with self._lock:
            return (f"acks={self._acks} ignore_acks={self._ignore_acks} reply_delay={self._reply_delay} "
                    f"close_mid={self._close_mid} bad_length={self._bad_length} resend={self._resend} "
                    f"fragment={len(self._fragment)} no_reply={self._no_reply} no_hello={self._no_hello} "
                    f"stops={self._stops} drop_reply={self._drop_reply} cut_reply={self._cut_reply}")
