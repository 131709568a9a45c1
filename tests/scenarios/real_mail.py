#!/usr/bin/python3
"""Runs a scenario with --real-mail against the real SMTP test server on the loopback address.

    real_mail.py DRIVER PROGRAM_FOLDER SCRIPT MAIL_FIXTURE [CHECK...]

Makes a throw-away certificate, starts tests/support/smtp_server.py (STARTTLS required), copies
the script and the fixtures beside it to a scratch folder, writes the server's port into the
copy of MAIL_FIXTURE (a QSWMail.INI, relative to the script's folder), runs the driver on a
fresh copy of the program folder with the certificate trusted, and then checks what the server
received. Each CHECK is "Header=value" (a header of the one message, decoded), "rcpt=a,b" (the
envelope recipients), "from=addr" (the envelope sender), "text=line" (a line of the text part)
or "attachment=name". Exits 0 when the driver passed and every check held.
"""
import email
import email.policy
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SERVER = os.path.join(HERE, "..", "support", "smtp_server.py")


def fail(why):
    print("REAL MAIL: FAILED: " + why, flush=True)
    sys.exit(1)


def main():
    if len(sys.argv) < 5:
        print(__doc__)
        sys.exit(2)
    driver, program, script, mail_fixture = sys.argv[1:5]
    checks = sys.argv[5:]
    scratch = tempfile.mkdtemp(prefix="quill-real-mail-")
    try:
        cert, key = os.path.join(scratch, "cert.pem"), os.path.join(scratch, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=localhost", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost",
                        "-keyout", key, "-out", cert], check=True, capture_output=True)
        out = os.path.join(scratch, "received")
        os.mkdir(out)
        server = subprocess.Popen(["/usr/bin/python3", SERVER, "--out", out, "--cert", cert, "--key", key,
                                   "--timeout", "120"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            first = server.stdout.readline().split()
            if len(first) != 2 or first[0] != "PORT":
                fail("the test server did not start")
            port = first[1]

            # The script and its fixtures in a scratch folder, the mail settings naming the server.
            copy = os.path.join(scratch, "scenario")
            shutil.copytree(os.path.dirname(os.path.abspath(script)), copy)
            ini = os.path.join(copy, mail_fixture)
            with open(ini, "rb") as f:
                lines = f.read().split(b"\r\n")
            lines[lines.index(b"[Port]") + 1] = port.encode()
            with open(ini, "wb") as f:
                f.write(b"\r\n".join(lines))

            env = dict(os.environ, QUILL_MAIL_CA_FILE=cert, QT_QPA_PLATFORM="offscreen")
            run = subprocess.run([driver, "--fresh-copy", program, "--script",
                                  os.path.join(copy, os.path.basename(script)), "--real-mail"],
                                 env=env, capture_output=True, text=True)
            print(run.stdout, end="", flush=True)
            if run.returncode != 0:
                fail("the driver exited with %d" % run.returncode)
        finally:
            server.stdin.close()
            server.wait(timeout=10)

        if not os.path.exists(os.path.join(out, "1.eml")) or os.path.exists(os.path.join(out, "2.eml")):
            fail("the server did not receive exactly one message: " + ", ".join(sorted(os.listdir(out))))
        with open(os.path.join(out, "1.eml"), "rb") as f:
            message = email.message_from_binary_file(f, policy=email.policy.default)
        with open(os.path.join(out, "1.envelope")) as f:
            envelope = f.read().splitlines()
        text_part = message.get_body(preferencelist=("plain",))
        text = text_part.get_content().replace("\r\n", "\n").split("\n") if text_part else []
        names = [p.get_filename() for p in message.iter_attachments()]
        for check in checks:
            what, _, value = check.partition("=")
            if what == "rcpt":
                got = ",".join(l[3:] for l in envelope if l.startswith("TO "))
            elif what == "from":
                got = next((l[5:] for l in envelope if l.startswith("FROM ")), "")
            elif what == "text":
                got = value if value in text else "\n".join(text)
            elif what == "attachment":
                got = value if value in names else ", ".join(n or "" for n in names)
            else:
                got = str(message.get(what, ""))
            if got != value:
                fail("%s is %r, not %r" % (what, got, value))
            print("REAL MAIL: %s = %r" % (what, value))
        print("REAL MAIL: passed", flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
