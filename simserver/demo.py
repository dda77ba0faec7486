"""Demo data: every area's demo(db) hook, in one transaction. Demo client
machines live in 127.0.0.0/8 so that nothing the console does with them (wake-up
packets, probes, remote desktop) can leave this computer."""

from __future__ import annotations

import ipaddress

from simserver import handlers


def loopback_address(index: int, subnet: int = 0) -> str:
    """The index-th demo machine address, 127.<subnet>.x.y (index from 1)."""
    if not 1 <= index <= 65000 or not 0 <= subnet <= 255:
        raise ValueError("demo address out of range")
    return f"127.{subnet}.{index // 250}.{index % 250 + 1}"


def require_loopback(address) -> str:
    """The address text when it lies in 127.0.0.0/8, else ValueError. Accepts a
    dotted text or an IPv4 number in host byte order (as the records keep it)."""
    ip = ipaddress.IPv4Address(address)
    if not ip.is_loopback:
        raise ValueError(f"demo address {ip} is outside 127.0.0.0/8")
    return str(ip)


def fill(db) -> list[str]:
    """Runs every area's demo hook; returns the areas that filled something."""
    handlers.load_areas()
    done = []
    with db.transaction():
        for area, fn in handlers.DEMOS.items():
            fn(db)
            done.append(area)
        db.conn.execute("INSERT OR REPLACE INTO sim_meta(key, value) VALUES ('demo', '1')")
    return done
