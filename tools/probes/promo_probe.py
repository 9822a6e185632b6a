#!/usr/bin/env python3
"""Headless probe of the promotion places and the update reminder against a local server.

    python3 tools/probes/promo_probe.py [build/release/app/dollhouse] [out-folder]

Copies the assets to a temporary folder whose services/servers.json names a server on
127.0.0.1 (promotion documents of eight apps, plain-colour PNG icons, a badge, and a store
version newer than the build's), then plays a script: the title's row of icons (a wobbling
tap, a near miss in a gap, two fingers on two icons, the gate closed each time), the house
with the update reminder ("Update" asks the gate), and the big map with its side lists and
strip. Screenshots and dumps go to the out folder; the requests the server saw and the gate
state of each dump are printed. Nothing but the local server is asked anything.
"""
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
COLOURS = [(255, 120, 120), (120, 200, 120), (120, 160, 255), (255, 200, 80),
           (200, 120, 255), (80, 210, 210), (255, 150, 200), (160, 160, 160)]


def png(w, h, rgb):
    raw = b''.join(b'\x00' + bytes(rgb) * w for _ in range(h))

    def chunk(t, d):
        return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def serve():
    seen = []

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *a):
            pass

        def do_GET(self):
            seen.append(self.path)
            p = self.path.split('?')[0]
            port = self.server.server_address[1]
            if 'getStagekitInfo' in p:
                doc = {"baseUrl": f"http://127.0.0.1:{port}/img/", "more": "more.png",
                       "apps": [{"icon": f"icon{i}.png", "link": f"market://details?id=com.promo.app{i}"}
                                for i in range(8)]}
                body = json.dumps(doc).encode()
            elif p == '/lookup':
                body = b'{"resultCount":1,"results":[{"version":"9.9.0"}]}'
            elif p.startswith('/img/icon'):
                body = png(200, 200, COLOURS[int(p[len('/img/icon'):-4]) % 8])
            elif p == '/img/more.png':
                body = png(64, 64, (255, 60, 60))
            else:
                self.send_response(404)
                self.end_headers()
                return
            self.send_response(200)
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, seen


def script():
    s = []
    add = s.append
    add({"type": "wait", "seconds": 11.5})
    add({"type": "screenshot", "file": "probe-01-title-row.png"})
    add({"type": "dump", "file": "probe-01.json"})
    add({"type": "drag", "finger": 1, "path": [[115, 965], [123, 957], [118, 969]], "duration": 0.3,
         "comment": "a wobbling tap on the first icon"})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "dump", "file": "probe-02.json"})
    add({"type": "tap", "at": [1415, 125], "comment": "the gate's close key"})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "tap", "at": [200, 965], "comment": "a near miss in the gap between two icons"})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "dump", "file": "probe-03.json"})
    add({"type": "parallel", "comment": "two fingers on two icons", "steps": [
        {"type": "drag", "finger": 1, "path": [[285, 965], [287, 963]], "duration": 0.2},
        {"type": "drag", "finger": 2, "path": [[455, 965], [452, 968]], "duration": 0.2}]})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "dump", "file": "probe-04.json"})
    add({"type": "tap", "at": [1415, 125]})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "tap", "at": {"object": "Title/StartButton"}})
    add({"type": "wait", "seconds": 9.5})
    add({"type": "screenshot", "file": "probe-05-house-reminder.png"})
    add({"type": "dump", "file": "probe-05.json"})
    add({"type": "tap", "at": [1170, 750], "comment": "Update"})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "dump", "file": "probe-06.json"})
    add({"type": "tap", "at": [1415, 125]})
    add({"type": "wait", "seconds": 0.5})
    add({"type": "tap", "at": {"object": "HouseUI/BigMap_Btn", "offset": [-75, 75]}})
    add({"type": "wait", "seconds": 2.0})
    add({"type": "screenshot", "file": "probe-07-map-lists.png"})
    add({"type": "dump", "file": "probe-07.json"})
    add({"type": "quit"})
    return {"comment": "promotion places probe (tools/probes/promo_probe.py)", "version": 1,
            "frameStep": 1 / 60, "steps": s}


def main():
    app = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/release/app/dollhouse')
    out = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else 'promo-probe')
    os.makedirs(out, exist_ok=True)
    server, seen = serve()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    with tempfile.TemporaryDirectory() as tmp:
        assets = os.path.join(tmp, 'assets')
        shutil.copytree(os.path.join(ROOT, 'assets'), assets)
        with open(os.path.join(assets, 'services/servers.json'), 'w') as f:
            json.dump({"promotionServer": base, "promotionChannelServer": base, "promotionImageHosts": [],
                       "versionLookupServer": base, "storeId": "123456"}, f)
        with open(os.path.join(tmp, 'probe.json'), 'w') as f:
            json.dump(script(), f)
        env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy', XDG_DATA_HOME=tmp)
        subprocess.run([app, '--headless', '--agree-privacy', '--assets', assets, '--data-dir',
                        os.path.join(tmp, 'data'), '--script', os.path.join(tmp, 'probe.json'), '--out', out,
                        '--lang', 'en_US'], env=env, check=True)
    server.shutdown()
    print(f"{len(seen)} requests:")
    for path in sorted(set(p.split('?')[0] for p in seen)):
        print(f"  {sum(1 for p in seen if p.split('?')[0] == path):3d}  {path}")
    for n in range(1, 8):
        d = json.load(open(os.path.join(out, f'probe-0{n}.json')))
        gate = next((c['fields'] for o in d['objects'] for c in o['components'] if c['type'] == 'ParentalGate'), {})
        print(f"probe-0{n}: scene {d['scene']}, gate open {bool(gate.get('open'))}, opened links {d['openedLinks']}")


if __name__ == '__main__':
    main()
