#!/usr/bin/python3
"""Runs a scenario with --real-serial against a modem on a socat pseudo-terminal pair.

    real_serial.py DRIVER PROGRAM_FOLDER SCRIPT PORT EXPECTED

Copies the program folder to a scratch folder, starts socat with one end of a pseudo-terminal
pair linked there as "COM<PORT>" (the port the program opens for port number PORT) and the
other end linked beside it as the modem's line, and plays the modem on that line: each dial
command ("ATDT...;" and a carriage return) is answered "OK". The driver then runs the script
on the scratch copy with --real-serial. EXPECTED is everything the modem must have received,
with "\\r" written for a carriage return. Exits 0 when the driver passed and the modem
received exactly that; 77 (skipped) on a machine without pseudo-terminals. socat is stopped at
the end, whatever happened.
"""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time


def fail(why):
    print("REAL SERIAL: FAILED: " + why, flush=True)
    sys.exit(1)


class Modem(threading.Thread):
    """Reads the modem's line; answers each complete dial command with OK."""

    def __init__(self, path):
        super().__init__(daemon=True)
        self.fd = os.open(path, os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK)
        self.received = b""
        self.answered = 0
        self.stopping = False

    def run(self):
        while not self.stopping:
            ready, _, _ = select.select([self.fd], [], [], 0.05)
            if not ready:
                continue
            try:
                chunk = os.read(self.fd, 256)
            except BlockingIOError:
                continue
            except OSError:
                break
            self.received += chunk
            while self.received.count(b";\r") > self.answered:
                os.write(self.fd, b"\r\nOK\r\n")
                self.answered += 1

    def stop(self):
        self.stopping = True
        self.join(timeout=5)
        os.close(self.fd)


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        sys.exit(2)
    driver, program, script, port, expected = sys.argv[1:6]
    expected = expected.replace("\\r", "\r").encode("latin-1")
    try:
        for fd in os.openpty():
            os.close(fd)
    except OSError:
        print("REAL SERIAL: skipped: this machine gives no pseudo-terminals (/dev/pts is not mounted)")
        sys.exit(77)
    scratch = tempfile.mkdtemp(prefix="quill-real-serial-")
    socat = None
    modem = None
    try:
        folder = os.path.join(scratch, "program")
        shutil.copytree(program, folder)
        com = os.path.join(folder, "COM" + port)
        line = os.path.join(scratch, "modem")
        try:
            socat = subprocess.Popen(["socat", "-d", "-d", "pty,raw,echo=0,link=" + com,
                                      "pty,raw,echo=0,link=" + line],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        except FileNotFoundError:
            fail("socat is not installed (scripts/setup.sh installs it)")
        for _ in range(500):
            if os.path.exists(com) and os.path.exists(line):
                break
            if socat.poll() is not None:
                fail("socat ended: " + socat.stderr.read().decode(errors="replace"))
            time.sleep(0.01)
        else:
            fail("socat made no pseudo-terminals")
        modem = Modem(line)
        modem.start()

        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([driver, "--folder", folder, "--script", os.path.abspath(script), "--real-serial"],
                             env=env, capture_output=True, text=True, timeout=240)
        print(run.stdout, end="", flush=True)
        if run.returncode != 0:
            fail("the driver exited with %d" % run.returncode)
        time.sleep(0.2)   # the last hang-up on its way
        modem.stop()
        got = modem.received
        modem = None
        if got != expected:
            fail("the modem received %r, not %r" % (got, expected))
        print("REAL SERIAL: the modem received %r" % got.decode("latin-1"))
        print("REAL SERIAL: passed", flush=True)
    finally:
        if modem is not None:
            modem.stop()
        if socat is not None:
            socat.terminate()
            try:
                socat.wait(timeout=5)
            except subprocess.TimeoutExpired:
                socat.kill()
                socat.wait()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
