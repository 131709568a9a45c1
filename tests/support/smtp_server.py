#!/usr/bin/python3
"""A real SMTP server for the mail tests, on the loopback address only.

    smtp_server.py --out DIR --cert CERT --key KEY [--user U --password P] [--timeout S]

Listens on 127.0.0.1 on a free port, prints "PORT <n>" once it listens, offers STARTTLS with
the given certificate (required before anything else) and, with --user, requires a login.
Each message received is written as DIR/<n>.envelope ("FROM <addr>", "TO <addr>" lines and
"CONN <c>", the number of the connection that brought it, counted in order of opening)
and DIR/<n>.eml (the message as it arrived). The server stops by itself after --timeout
seconds, or as soon as its standard input is closed (the test ended).
"""
import argparse
import asyncio
import os
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Keeper:
    def __init__(self, out):
        self.out = out
        self.count = 0
        self.connections = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, str(self.count))
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".envelope", "w") as f:
            f.write("FROM %s\n" % envelope.mail_from)
            for r in envelope.rcpt_tos:
                f.write("TO %s\n" % r)
            f.write("CONN %d\n" % server.connection_number)
        os.rename(base + ".eml.part", base + ".eml")
        return "250 OK"


class Counted(SMTP):
    """Numbers its connection when the client connects."""

    def __init__(self, keeper, *args, **kwargs):
        super().__init__(keeper, *args, **kwargs)
        keeper.connections += 1
        self.connection_number = keeper.connections


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--timeout", type=float, default=60)
    a = p.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(a.cert, a.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and a.user is not None
              and auth_data.login.decode() == a.user and auth_data.password.decode() == a.password)
        return AuthResult(success=ok, handled=False)

    keeper = Keeper(a.out)

    def factory():
        return Counted(keeper, hostname="mail.test", tls_context=context, require_starttls=True,
                    auth_required=a.user is not None, auth_require_tls=True,
                    authenticator=authenticator)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    port = server.sockets[0].getsockname()[1]
    print("PORT %d" % port, flush=True)

    def watch_stdin():
        try:
            sys.stdin.read()
        finally:
            loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=watch_stdin, daemon=True).start()
    loop.call_later(a.timeout, loop.stop)
    try:
        loop.run_forever()
    finally:
        server.close()


if __name__ == "__main__":
    main()
