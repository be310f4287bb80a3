#!/usr/bin/env python3
"""Plays a few minutes of made-up on-air traffic on loopback, for pictures and trials:
WSJT-X datagrams (heartbeat, status, FT8 decodes every 15 s) to 127.0.0.1:PORT and a
DX cluster node on 127.0.0.1:CLUSTERPORT that asks for a login and sends spot lines.

    scripts/demo-traffic.py [--wsjtx 2237] [--cluster 7300] [--cycles 8]

The datagrams follow WSJT-X's documented network format (NetworkMessage.hpp); the calls
are made up.
"""
import argparse
import socket
import struct
import threading
import time

MAGIC, SCHEMA, ID = 0xADBCCBDA, 2, "WSJT-X"

DECODES = [  # (snr, dt, df, message)
    (-3, 0.2, 1200, "CQ JA1XYZ PM95"),
    (-12, 0.1, 640, "CQ LU1XY GF05"),
    (-8, 0.3, 880, "CQ PY5AA GG87"),
    (-15, -0.2, 1510, "PY2XYZ PY5BB GG87"),
    (-18, 0.4, 1720, "CQ PY5CC GG87"),
    (2, 0.0, 420, "CQ K1ABC FN42"),
    (-9, 0.5, 2010, "W1AW K4XYZ EM73"),
    (-20, 0.1, 1330, "CQ DX VK2ABC QF56"),
    (-6, 0.2, 990, "G4ABC EA3XYZ JN11"),
    (-14, -0.1, 2230, "CQ ZS6ABC KG33"),
    (-11, 0.3, 760, "CQ DL1ABC JO62"),
    (-17, 0.6, 1870, "F5XYZ OH2ABC KP20"),
    (-7, 0.1, 1110, "CQ CE3ABC FF46"),
    (-19, 0.2, 2450, "CQ 5B4ABC KM64"),
    (-4, 0.0, 300, "CQ W6XYZ CM87"),
    (-13, 0.4, 1640, "JA1XYZ VE3ABC FN03"),
    (-16, 0.3, 2600, "CQ 3Y0J"),  # no square: placed at its entity, Bouvet
    (-10, 0.2, 1450, "CQ PJ4/K1XYZ"),
]

SPOTS = [
    "DX de PY2AB:     14074.0  JA1XYZ       FT8 -3 dB PM95                 {t}Z",
    "DX de K1TTT:     14025.0  VK9XY        CW 18 WPM                      {t}Z",
    "DX de G4XYZ:     28074.0  ZD7ABC       FT8 IH74                       {t}Z",
    "DX de W3LPL:     50313.0  CX2ABC       FT8 GF15 tnx QSO               {t}Z",
    "DX de DL8ABC:    21200.0  3B8XYZ       SSB                            {t}Z",
    "DX de LU4AA:      7074.0  KH6ABC       FT8 BL11                       {t}Z",
]


def text(s):
    b = s.encode()
    return struct.pack(">I", len(b)) + b


def header(kind):
    return struct.pack(">III", MAGIC, SCHEMA, kind) + text(ID)


def heartbeat():
    return header(0) + struct.pack(">I", 3) + text("2.6.1") + text("")


def status(de_call, de_grid):
    return (header(1) + struct.pack(">Q", 14074000) + text("FT8") + text("") + text("-10") + text("FT8")
            + struct.pack(">???II", False, False, True, 1500, 1500) + text(de_call) + text(de_grid) + text("")
            + struct.pack(">?", False) + text("") + struct.pack(">?BII", False, 0, 0xFFFFFFFF, 15) + text("")
            + text(""))


def decode(ms_of_day, snr, dt, df, message):
    return (header(2) + struct.pack(">?Iid", True, ms_of_day, snr, dt) + struct.pack(">I", df) + text("~")
            + text(message) + struct.pack(">??", False, False))


def serve_cluster(port, cycles):
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", port))
    server.listen(1)
    conn, _ = server.accept()
    with conn:
        conn.sendall(b"Demo node\r\n\r\nlogin: ")
        conn.recv(256)
        conn.sendall(b"Hello, welcome to the demo node\r\n")
        for i in range(cycles * 15):
            if i < len(SPOTS):
                line = SPOTS[i].format(t=time.strftime("%H%M", time.gmtime()))
                conn.sendall(line.encode() + b"\r\n")
            time.sleep(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--wsjtx", type=int, default=2237)
    parser.add_argument("--cluster", type=int, default=7300)
    parser.add_argument("--cycles", type=int, default=8)
    parser.add_argument("--call", default="PY2XYZ")
    parser.add_argument("--grid", default="GG66")
    args = parser.parse_args()
    if args.cluster:
        threading.Thread(target=serve_cluster, args=(args.cluster, args.cycles), daemon=True).start()
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    to = ("127.0.0.1", args.wsjtx)
    for _ in range(args.cycles):
        udp.sendto(heartbeat(), to)
        udp.sendto(status(args.call, args.grid), to)
        now = time.gmtime()
        ms = ((now.tm_hour * 60 + now.tm_min) * 60 + now.tm_sec // 15 * 15) * 1000
        for snr, dt, df, message in DECODES:
            udp.sendto(decode(ms, snr, dt, df, message), to)
        time.sleep(15)


if __name__ == "__main__":
    main()
