"""Command line of the simulator."""

from __future__ import annotations

import argparse
import logging
import os
import signal
import sys
import threading

from simserver import demo, fileserver
from simserver.control import Control
from simserver.db import Database
from simserver.server import DEFAULT_ACK_WAIT_MS, DEFAULT_TRIES, SimServer, check_loopback_host


def parse_args(argv):
    p = argparse.ArgumentParser(prog="python3 -m simserver", description="Central-server simulator (loopback only).")
    p.add_argument("--host", default="127.0.0.1", help="address in 127.0.0.0/8 to listen on (default 127.0.0.1)")
    p.add_argument("--port", type=int, default=10403, help="port to listen on; 0 picks a free one (default 10403)")
    p.add_argument("--db", default=":memory:", help="SQLite database file (default: in memory)")
    p.add_argument("--demo", action="store_true", help="fill the database with demo data")
    p.add_argument("--control-port", type=int, default=0, help="port of the control channel (default: a free one)")
    p.add_argument("--key", help="hex key bytes (16, 24 or 32) for encrypted messages")
    p.add_argument("--ack-wait-ms", type=int, default=DEFAULT_ACK_WAIT_MS, help="wait for each acknowledgement")
    p.add_argument("--tries", type=int, default=DEFAULT_TRIES, help="sends of each acknowledged frame")
    p.add_argument("--file-root", help="folder served by the file server (no file server without it)")
    p.add_argument("--file-port", type=int, default=0, help="port of the file server (default: a free one; "
                   "the control command 'fileserver' tells it)")
    p.add_argument("--file-key", help="hex file-transfer key (default: the installation's default key)")
    p.add_argument("--branch", type=int, default=0, metavar="SITE",
                   help="run as the branch server of site SITE (its own reading rooms as sites)")
    p.add_argument("--stop-on-eof", action="store_true", help="stop when standard input ends (for test harnesses)")
    p.add_argument("-v", "--verbose", action="count", default=0, help="log to standard error (-vv: more)")
    return p.parse_args(argv)


def main(argv=None) -> int:
    args = parse_args(sys.argv[1:] if argv is None else argv)
    level = logging.WARNING - 10 * min(args.verbose, 2)
    logging.basicConfig(stream=sys.stderr, level=level, format="simserver %(levelname)s %(name)s: %(message)s")
    try:
        host = check_loopback_host(args.host)
        key = bytes.fromhex(args.key) if args.key else None
        db = Database(args.db)
        if args.branch:
            from simserver.handlers import sites
            sites.branch_site = args.branch
            if not args.demo:
                sites.fill_branch(db, args.branch)
        if args.demo:
            demo.fill(db)
        server = SimServer(host, args.port, db, key, args.ack_wait_ms, args.tries)
        files = None
        if args.file_root:
            files = fileserver.FileServer(args.file_root, host, args.file_port,
                                          bytes.fromhex(args.file_key) if args.file_key else None)
            if args.demo:
                fileserver.write_demo_photos(files.root, fileserver.photo_names(db))
    except (ValueError, OSError) as exc:
        print(f"simserver: {exc}", file=sys.stderr)
        return 2

    stop = threading.Event()
    control = Control(server, host, args.control_port, on_quit=stop.set)
    control.files = files
    server.start()
    if files:
        files.start()
    control.start()
    # Only these two lines go to standard output, so that a harness that reads
    # them and nothing more can never block the simulator on a full pipe.
    sys.stdout.write(f"{server.port}\ncontrol {control.port}\n")
    sys.stdout.flush()

    for sig in (signal.SIGINT, signal.SIGTERM):
        signal.signal(sig, lambda *_: stop.set())
    if args.stop_on_eof:
        # The descriptor, not sys.stdin: a daemon thread blocked inside the
        # buffered reader holds its lock, and the interpreter aborts when it
        # finds that lock held at shutdown.
        stdin_fd = sys.stdin.fileno()

        def watch_stdin():
            try:
                while os.read(stdin_fd, 4096):
                    pass
            except OSError:
                pass
            stop.set()

        threading.Thread(target=watch_stdin, name="sim-stdin", daemon=True).start()
    while not stop.wait(0.5):
        pass
    control.stop()
    if files:
        files.stop()
    server.stop()
    db.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
