"""smtp_server.py PORT FOLDER USER PASSWORD [CERTIFICATE KEY]

Demands a login, notes every attempt in FOLDER/logins, refuses recipients named "nobody", and keeps each message in
FOLDER as N.eml with its envelope in N.envelope. While FOLDER/refuse names a command (MAIL, RCPT or DATA), the next one
of that command is refused, and the file removed. A refused DATA leaves the transaction open, as some servers do: the
next MAIL of that session is refused as nested until the client resets it. With a certificate it speaks TLS from the
first byte.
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


def refused(command):
    order = folder / "refuse"
    if not order.exists() or order.read_text().strip() != command:
        return False
    order.unlink()
    return True


class MessageRefused(Exception):
    pass


class Handler:
    async def handle_MAIL(self, server, session, envelope, address, options):
        if refused("MAIL"):
            return "451 Sender refused for now"
        envelope.mail_from = address
        envelope.mail_options.extend(options)
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nobody@"):
            return "550 No such mailbox here"
        if refused("RCPT"):
            return "451 Recipient refused for now"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if refused("DATA"):
            raise MessageRefused()
        number = len(list(folder.glob("*.eml")))
        (folder / f"{number}.envelope").write_text("\n".join([envelope.mail_from, *envelope.rcpt_tos]))
        (folder / f"{number}.eml").write_bytes(envelope.original_content)
        return "250 OK"

    async def handle_exception(self, error):
        # Unlike a refusal that DATA returns, an error keeps the envelope of the session.
        if isinstance(error, MessageRefused):
            return "451 Message refused for now"
        return f"500 Error: ({error.__class__.__name__}) {error}"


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
