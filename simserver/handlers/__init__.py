"""The simulator's request handlers, one module per request area.

Each area module (simserver/handlers/<area>.py) may define:
  * handlers, registered with @handler(code) (one function per request code);
  * SCHEMA: SQL run at start-up to create the area's tables (CREATE TABLE IF
    NOT EXISTS ..., named as in the console's SQL texts);
  * demo(db): fills demo data for --demo (client machines get 127.0.0.0/8
    addresses: use simserver.demo.loopback_address);
  * system_init(db): wipes what a system initialisation (0x2B0003) wipes in
    the area (balances, logs);
  * term_init(db, delete_logs): what a new term clears in the area (its
    reservations, and its logs when delete_logs); it may return (code, data)
    pushes, which go to every logged-on console once the term is stored.
Both hooks run inside the initialising request's transaction.
Add a new area by writing its module and naming it in AREAS.

A handler is called as fn(request) with a Request and returns a Reply, or None
for no reply. It runs on the connection's worker thread; replies go out only
when the client asked for one.
"""

from __future__ import annotations

import importlib
import logging
from dataclasses import dataclass, field
from typing import Callable, Optional

log = logging.getLogger("simserver.handlers")

# Area modules loaded at start-up, in this order.
AREAS: tuple[str, ...] = ("diag", "logon", "admin", "sysparam", "cardterm", "doorrule", "users", "rooms", "queries",
                         "homework", "carddesk", "terminal", "categories", "sites", "reservations",
                         "control")

# Status sent for a request code that no area handles (not a code of the system).
UNKNOWN_REQUEST_STATUS = -1


@dataclass
class Request:
    code: int
    data: bytes
    first: int = 0
    request_id: int = 0
    reply_wanted: int = 1
    session: object = None  # simserver.server.Session
    server: object = None  # simserver.server.SimServer

    @property
    def db(self):
        return self.server.db if self.server is not None else None


@dataclass
class Reply:
    status: int = 0
    data: bytes = b""
    first: int = 0
    # None: acknowledgements only on messages of more than one piece, as the
    # client does; True/False: on every piece / on none.
    ack: Optional[bool] = None
    # Pushes to send to the same client after the reply: (code, data) pairs.
    pushes: list = field(default_factory=list)


Handler = Callable[[Request], Optional[Reply]]
REGISTRY: dict[int, Handler] = {}
SCHEMAS: dict[str, str] = {}
DEMOS: dict[str, Callable] = {}
HOOKS: dict[str, dict[str, Callable]] = {"system_init": {}, "term_init": {}}


def handler(code: int):
    """Registers the decorated function for one request code."""

    def register(fn: Handler) -> Handler:
        # A handler marked `fallback` stands in until an area answers the code itself.
        if code in REGISTRY and REGISTRY[code] is not fn and not getattr(REGISTRY[code], "fallback", False):
            raise RuntimeError(f"request code {code:#x} is handled twice ({REGISTRY[code].__module__}, {fn.__module__})")
        REGISTRY[code] = fn
        return fn

    return register


_loaded = False


def load_areas() -> None:
    global _loaded
    if _loaded:
        return
    for area in AREAS:
        module = importlib.import_module(f"simserver.handlers.{area}")
        if getattr(module, "SCHEMA", None):
            SCHEMAS[area] = module.SCHEMA
        if callable(getattr(module, "demo", None)):
            DEMOS[area] = module.demo
        for hook, registered in HOOKS.items():
            if callable(getattr(module, hook, None)):
                registered[area] = getattr(module, hook)
    _loaded = True


def dispatch(request: Request) -> Optional[Reply]:
    load_areas()
    fn = REGISTRY.get(request.code)
    if fn is None:
        log.warning("no handler for request code %#x (%d data bytes)", request.code, len(request.data))
        return Reply(status=UNKNOWN_REQUEST_STATUS)
    return fn(request)
