"""smtp_server.py PORT FOLDER USER PASSWORD [CERTIFICATE KEY]

Demands a login, notes every attempt in FOLDER/logins, refuses recipients named "nobody", and keeps each message in
FOLDER as N.eml with its envelope in N.envelope. With a certificate it speaks TLS from the first byte.
"""
import asyncio
import ssl
import sys
from pathlib import Path

from aiosmtpd.smtp import SMTP, AuthResult

port, folder, user, password = int(sys.argv[1]), Path(sys.argv[2]), *sys.argv[3:5]


def authenticate(server, session, envelope, mechanism, login):
    with open(folder / "logins", "ab") as log:
        log.write(login.login + b"\n")
    return AuthResult(success=(login.login.decode(), login.password.decode()) == (user, password), handled=False)


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody@"):
            return "550 No such mailbox here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        number = len(list(folder.glob("*.eml")))
        (folder / f"{number}.envelope").write_text("\n".join([envelope.mail_from, *envelope.rcpt_tos]))
        (folder / f"{number}.eml").write_bytes(envelope.original_content)
        return "250 OK"


def new_session():
    return SMTP(Handler(), hostname="localhost", authenticator=authenticate, auth_required=True, auth_require_tls=False)


async def serve():
    tls = None
    if len(sys.argv) > 5:
        tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        tls.load_cert_chain(*sys.argv[5:7])
    server = await asyncio.get_running_loop().create_server(new_session, "127.0.0.1", port, ssl=tls)
    await server.serve_forever()


asyncio.run(serve())
