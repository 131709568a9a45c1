#!/usr/bin/python3
"""A real POP3 server for the mail tests, on the loopback address only.

    pop3_server.py --mailbox DIR --cert CERT --key KEY --user U --password P
                   [--apop] [--timeout S]

Listens on 127.0.0.1 on a free port and prints "PORT <n>" once it listens. The mailbox is the
folder DIR: its files named <n>.eml, in the order of their numbers, are the messages (read at
every login, so a test can look at what is left). It offers STLS with the given certificate and
refuses every login before it. The login is USER/PASS, or with --apop APOP only (the greeting
then carries the time stamp; USER is refused). DELE marks a message, QUIT removes the marked
files. Each login is written as a line "LOGIN USER" or "LOGIN APOP" to DIR/../logins.txt.
The server stops by itself after --timeout seconds, or as soon as its standard input is closed
(the test ended).
"""
import argparse
import hashlib
import os
import socketserver
import ssl
import sys
import threading
import time


def mailbox_files(folder):
    names = [n for n in os.listdir(folder) if n.endswith(".eml") and n[:-4].isdigit()]
    return [os.path.join(folder, n) for n in sorted(names, key=lambda n: int(n[:-4]))]


def dot_stuffed(data):
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    out = b""
    for line in lines:
        out += (b"." + line if line.startswith(b".") else line) + b"\r\n"
    return out


class Handler(socketserver.StreamRequestHandler):
    timeout = 30

    def reply(self, text):
        self.wfile.write(text if isinstance(text, bytes) else text.encode() + b"\r\n")
        self.wfile.flush()

    def handle(self):
        a = self.server.args
        stamp = "<%d.%d@mail.test>" % (os.getpid(), int(time.time() * 1000))
        self.reply("+OK POP3 ready" + (" " + stamp if a.apop else ""))
        tls = False
        user = None
        files = None          # the mailbox, once logged in
        deleted = set()
        while True:
            try:
                raw = self.rfile.readline(4096)
            except (OSError, ssl.SSLError):
                return
            if not raw:
                return
            line = raw.decode("latin-1").rstrip("\r\n")
            cmd, _, arg = line.partition(" ")
            cmd = cmd.upper()
            if cmd == "CAPA":
                caps = ["TOP", "UIDL"] + (["STLS"] if not tls else []) + (["USER"] if not a.apop else [])
                self.reply("+OK\r\n" + "\r\n".join(caps) + "\r\n.")
            elif cmd == "STLS" and not tls and files is None:
                self.reply("+OK begin TLS")
                try:
                    conn = self.server.context.wrap_socket(self.connection, server_side=True)
                except (OSError, ssl.SSLError):
                    return
                self.connection = self.request = conn
                self.rfile = conn.makefile("rb")
                self.wfile = conn.makefile("wb")
                tls = True
            elif cmd == "QUIT":
                if files is not None:
                    for n in sorted(deleted):
                        os.remove(files[n - 1])
                self.reply("+OK bye")
                return
            elif files is None:
                if cmd in ("USER", "PASS", "APOP") and not tls:
                    self.reply("-ERR STLS first")
                elif cmd == "USER" and not a.apop:
                    user = arg
                    self.reply("+OK")
                elif cmd == "PASS" and user is not None:
                    if user == a.user and arg == a.password:
                        files = self.login("USER")
                        self.reply("+OK logged in")
                    else:
                        user = None
                        self.reply("-ERR [AUTH] invalid login")
                elif cmd == "APOP" and a.apop:
                    name, _, digest = arg.partition(" ")
                    good = hashlib.md5((stamp + a.password).encode("latin-1")).hexdigest()
                    if name == a.user and digest.lower() == good:
                        files = self.login("APOP")
                        self.reply("+OK logged in")
                    else:
                        self.reply("-ERR [AUTH] invalid login")
                else:
                    self.reply("-ERR log in first")
            else:
                self.command(cmd, arg, files, deleted)

    def login(self, kind):
        with open(os.path.join(os.path.dirname(self.server.args.mailbox), "logins.txt"), "a") as f:
            f.write("LOGIN %s\n" % kind)
        return mailbox_files(self.server.args.mailbox)

    def message(self, arg, files, deleted):
        try:
            n = int(arg.split(" ")[0])
        except ValueError:
            return None
        if n < 1 or n > len(files) or n in deleted:
            return None
        return n

    def command(self, cmd, arg, files, deleted):
        live = [n for n in range(1, len(files) + 1) if n not in deleted]
        if cmd == "STAT":
            self.reply("+OK %d %d" % (len(live), sum(os.path.getsize(files[n - 1]) for n in live)))
        elif cmd in ("LIST", "UIDL"):
            if arg:
                n = self.message(arg, files, deleted)
                if n is None:
                    self.reply("-ERR no such message")
                else:
                    self.reply("+OK %d %d" % (n, os.path.getsize(files[n - 1])))
                return
            out = "+OK %d messages\r\n" % len(live)
            for n in live:
                value = os.path.getsize(files[n - 1]) if cmd == "LIST" else "uid%s" % os.path.basename(files[n - 1])
                out += "%d %s\r\n" % (n, value)
            self.reply(out + ".")
        elif cmd in ("RETR", "TOP"):
            n = self.message(arg, files, deleted)
            if n is None:
                self.reply("-ERR no such message")
                return
            with open(files[n - 1], "rb") as f:
                data = f.read()
            if cmd == "TOP":
                parts = arg.split(" ")
                lines = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else 0
                head, sep, body = data.replace(b"\r\n", b"\n").partition(b"\n\n")
                data = head + b"\n\n" + b"\n".join(body.split(b"\n")[:lines])
            self.reply(b"+OK\r\n" + dot_stuffed(data) + b".\r\n")
        elif cmd == "DELE":
            n = self.message(arg, files, deleted)
            if n is None:
                self.reply("-ERR no such message")
            else:
                deleted.add(n)
                self.reply("+OK marked")
        elif cmd == "NOOP":
            self.reply("+OK")
        elif cmd == "RSET":
            deleted.clear()
            self.reply("+OK")
        else:
            self.reply("-ERR unknown command")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--mailbox", required=True)
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--apop", action="store_true")
    p.add_argument("--timeout", type=float, default=60)
    a = p.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    server.args = a
    server.context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    server.context.load_cert_chain(a.cert, a.key)
    print("PORT %d" % server.server_address[1], flush=True)

    def watch_stdin():
        try:
            sys.stdin.read()
        finally:
            server.shutdown()

    threading.Thread(target=watch_stdin, daemon=True).start()
    threading.Timer(a.timeout, server.shutdown).start()
    try:
        server.serve_forever(poll_interval=0.1)
    finally:
        server.server_close()
        os._exit(0)


if __name__ == "__main__":
    main()
