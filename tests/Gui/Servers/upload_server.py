# Stands in for a machine's server, on loopback. Werkzeug reads the requests, so it is our independent judge.
# upload_server.py FOLDER prints its port, behaves as FOLDER/mode says, and ends when its input is closed.
import logging
import pathlib
import socket
import struct
import sys
import threading

from werkzeug.http import parse_options_header
from werkzeug.sansio import multipart
from werkzeug.serving import make_server
from werkzeug.wrappers import Request, Response

folder = pathlib.Path(sys.argv[1])
REPLIES = {
    "store": (200, '{"uploaded": true}'),
    "exists": (200, '{"uploaded": false}'),
    "error-true": (500, '{"uploaded": true}'),
    "conflict": (409, '{"uploaded": false}'),
    "redirect": (302, '{"uploaded": true}'),
    "garbage": (200, "<b>%s%n</b>"),
    "text-true": (200, '{"uploaded": "true"}'),
    "empty": (200, ""),
}


def read_parts(request):
    decoder = multipart.MultipartDecoder(parse_options_header(request.content_type)[1]["boundary"].encode())
    decoder.receive_data(request.get_data())
    decoder.receive_data(None)
    parts = []
    while not isinstance(event := decoder.next_event(), multipart.Epilogue):
        if isinstance(event, (multipart.Field, multipart.File)):
            parts.append((event, bytearray()))
        elif isinstance(event, multipart.Data):
            parts[-1][1].extend(event.data)
    return parts


def record(request, parts):
    lines = [f"{request.method} {request.path} {request.mimetype}".encode()]
    for part, body in parts:
        headers = " | ".join(f"{key}: {value}" for key, value in part.headers).encode()
        if isinstance(part, multipart.File):
            (folder / "received").write_bytes(body)
            lines.append(headers)
        else:
            lines.append(headers + b" | " + body)
    with open(folder / "log", "ab") as log:
        log.write(b"\n".join(lines) + b"\n")


@Request.application
def application(request):
    mode = (folder / "mode").read_text()
    if mode == "page":
        return Response("<title>Kest status</title><h1>KestOne is ready</h1>", mimetype="text/html")
    if mode == "reset":
        request.stream.read(100)
        connection = request.environ["werkzeug.socket"]
        connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        socket.close(connection.detach())
        threading.Event().wait()
    parts = read_parts(request)
    record(request, parts)
    if mode == "silent":
        threading.Event().wait()
    if mode == "endless":
        return Response(iter(lambda: b" " * 4096, None))
    if mode in ("exists", "conflict") and parts[0][1] == b"true":
        mode = "store"
    status, body = REPLIES[mode]
    return Response(body, status)


logging.getLogger("werkzeug").disabled = True
server = make_server("127.0.0.1", 0, application, threaded=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print(server.server_port, flush=True)
sys.stdin.read()
