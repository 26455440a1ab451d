"""http_server.py PORT FOLDER: serves FOLDER/place.

Each request is noted in FOLDER/requests, with how many were open at that moment. While FOLDER/hold exists, the answers
for packed files wait.
"""
import sys
import threading
import time
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path

port, folder = int(sys.argv[1]), Path(sys.argv[2])
lock = threading.Lock()
waiting = 0


class Handler(SimpleHTTPRequestHandler):
    def __init__(self, *arguments):
        super().__init__(*arguments, directory=folder / "place")

    def do_GET(self):
        global waiting
        with lock, open(folder / "requests", "a") as log:
            waiting += 1
            print(waiting, self.path, self.headers.get("Via", "direct"), file=log)
        while self.path.endswith(".z") and (folder / "hold").exists():
            time.sleep(0.01)
        with lock:
            waiting -= 1
        super().do_GET()


ThreadingHTTPServer.request_queue_size = 32
ThreadingHTTPServer(("127.0.0.1", port), Handler).serve_forever()
