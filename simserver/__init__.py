"""Central-server simulator: speaks the framed server link from its own
implementation, keeps its data in SQLite and injects faults for tests.

    python3 -m simserver --host 127.0.0.1 --port 0 --db FILE [--demo]

prints the chosen port on its first line and "control <port>" on its second.
"""
