#!/usr/bin/env python3
"""`ironring inventory mail` against a real mail server on loopback.

Starts aiosmtpd with STARTTLS and a login, on a certificate made for this run
by a throw-away authority, and runs the game binary against it:

- the saved file arrives as the attachment, with the subject, the addresses
  and the body the inventory tool promises, and the password appears nowhere
  in what the tool prints;
- a server whose certificate the settings do not trust is refused;
- a login the server refuses, a missing password and a server that offers no
  STARTTLS each end with a clear message and exit code 1.

Usage: inventory_mail.py GAME_BINARY
Exits 77 (reported as skipped) when python3-aiosmtpd or openssl is missing.
"""

import email
import email.policy
import json
import logging
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import warnings

SKIP = 77

# The server's own complaints about the failures this test provokes are noise here.
logging.getLogger("mail.log").setLevel(logging.CRITICAL)
warnings.filterwarnings("ignore", module="aiosmtpd")

try:
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult, LoginPassword
except ImportError:
    print("SKIPPED: python3-aiosmtpd is not installed (scripts/install-deps.sh installs it); "
          "the inventory mail test needs a local SMTP server")
    sys.exit(SKIP)

if shutil.which("openssl") is None:
    print("SKIPPED: the openssl command is not installed; it makes the test certificates")
    sys.exit(SKIP)

USER = "halda@ironring.test"
PASSWORD = "c0rrect-h0rse-%d" % os.getpid()
RECIPIENT = "publisher@ironring.test"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what)


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_authority(folder, name):
    """A self-signed authority: NAME-ca.pem and NAME-ca.key."""
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=%s test authority" % name,
            "-keyout", name + "-ca.key", "-out", name + "-ca.pem", cwd=folder)


def make_server_certificate(folder, authority):
    """server.pem / server.key for 127.0.0.1 and localhost, signed by AUTHORITY."""
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", "server.key",
            "-out", "server.csr", cwd=folder)
    with open(os.path.join(folder, "server.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                  "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=serverAuth\n")
    openssl("x509", "-req", "-in", "server.csr", "-CA", authority + "-ca.pem", "-CAkey", authority + "-ca.key",
            "-CAcreateserial", "-days", "2", "-extfile", "server.ext", "-out", "server.pem", cwd=folder)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Inbox:
    def __init__(self):
        self.messages = []

    async def handle_DATA(self, server, session, envelope):
        self.messages.append(envelope)
        return "250 Message accepted for delivery"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == USER
          and auth_data.password.decode() == PASSWORD)
    # handled=False: the server answers the client itself (235, or 535 on a refusal).
    return AuthResult(success=ok, handled=False)


def start_server(folder, inbox, starttls=True):
    port = free_port()
    kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticator, auth_required=True)
    if starttls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
        kwargs.update(tls_context=context, require_starttls=True)
    else:
        kwargs.update(auth_require_tls=False)
    controller = Controller(inbox, **kwargs)
    controller.start()
    return controller, port


def write_settings(folder, name, port, ca_file):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        json.dump({"productName": "Iron Ring Mail Test",
                   "smtp": {"host": "127.0.0.1", "port": port, "user": USER, "from": USER, "to": RECIPIENT,
                            "caFile": ca_file}}, f)
    return path


def run_game(game, settings, saved, password=PASSWORD, action="mail"):
    env = dict(os.environ)
    env.pop("IRONRING_SMTP_PASSWORD", None)
    if password is not None:
        env["IRONRING_SMTP_PASSWORD"] = password
    result = subprocess.run([game, "--settings", settings, "inventory", action, "--out", saved],
                            env=env, capture_output=True, text=True, timeout=120)
    shown = result.stdout + result.stderr
    check(PASSWORD not in shown, "%s: the password was printed" % action)
    return result


def expect_failure(result, case, words):
    check(result.returncode == 1, "%s: exit code %d, expected 1" % (case, result.returncode))
    check("success" not in result.stdout, "%s: reported success" % case)
    for word in words:
        check(word in result.stderr, "%s: the message lacks %r: %r" % (case, word, result.stderr.strip()))


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    game = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="ironring-mail-") as folder:
        make_authority(folder, "trusted")
        make_authority(folder, "stranger")
        make_server_certificate(folder, "trusted")
        trusted = os.path.join(folder, "trusted-ca.pem")
        stranger = os.path.join(folder, "stranger-ca.pem")
        saved = os.path.join(folder, "androidJsonTest.json")

        inbox = Inbox()
        controller, port = start_server(folder, inbox)
        try:
            good = write_settings(folder, "good.json", port, trusted)
            # Nothing saved yet: the mail refuses before it connects.
            result = run_game(game, good, saved)
            expect_failure(result, "mail before save", ["save first"])
            check(not inbox.messages, "mail before save: something was delivered")

            result = run_game(game, good, saved, action="save")
            check(result.returncode == 0, "save: exit code %d: %s" % (result.returncode, result.stderr))
            with open(saved, "rb") as f:
                saved_bytes = f.read()

            # Delivery: the saved file arrives as the attachment, byte for byte.
            result = run_game(game, good, saved)
            check(result.returncode == 0, "delivery: exit code %d: %s" % (result.returncode, result.stderr.strip()))
            check(result.stdout.strip().endswith("success"), "delivery: no success line: %r" % result.stdout)
            check(len(inbox.messages) == 1, "delivery: %d messages arrived, expected 1" % len(inbox.messages))
            if inbox.messages:
                envelope = inbox.messages[0]
                check(envelope.mail_from == USER, "delivery: sender %r" % envelope.mail_from)
                check(envelope.rcpt_tos == [RECIPIENT], "delivery: recipients %r" % envelope.rcpt_tos)
                message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
                check(message["Subject"] == "Ads Json [f_halda_ads]", "delivery: subject %r" % message["Subject"])
                parts = list(message.iter_parts()) if message.is_multipart() else []
                check(len(parts) == 2, "delivery: %d parts, expected a body and an attachment" % len(parts))
                if len(parts) == 2:
                    body = parts[0].get_content().strip()
                    check(body == "Please find the attach json file for my game: Iron Ring Mail Test",
                          "delivery: body %r" % body)
                    attached = parts[1].get_payload(decode=True)
                    check(attached == saved_bytes, "delivery: the attachment differs from the saved file")
                    check(parts[1].get_filename() == "androidJsonTest.json",
                          "delivery: attachment named %r" % parts[1].get_filename())

            # The server refuses the login.
            inbox.messages.clear()
            result = run_game(game, good, saved, password="not-the-password")
            expect_failure(result, "refused login", ["refused the login", USER])
            check(not inbox.messages, "refused login: something was delivered")

            # No password in the environment: said up front, not as a refused login.
            result = run_game(game, good, saved, password=None)
            expect_failure(result, "no password", ["IRONRING_SMTP_PASSWORD"])

            # A certificate the settings do not trust: refused, nothing sent.
            result = run_game(game, write_settings(folder, "stranger.json", port, stranger), saved)
            expect_failure(result, "wrong certificate", ["certificate is not trusted"])
            check(not inbox.messages, "wrong certificate: something was delivered")
        finally:
            controller.stop()

        # A server without STARTTLS: the login never goes over plain text.
        plain_inbox = Inbox()
        controller, port = start_server(folder, plain_inbox, starttls=False)
        try:
            result = run_game(game, write_settings(folder, "plain.json", port, trusted), saved)
            expect_failure(result, "no STARTTLS", ["STARTTLS"])
            check(not plain_inbox.messages, "no STARTTLS: something was delivered")
        finally:
            controller.stop()

    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    print("inventory mail: every check passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
