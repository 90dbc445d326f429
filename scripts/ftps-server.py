"""The throwaway FTPS server of scripts/ftps-throwaway: explicit TLS required on the control and
the data connections on one port, plain FTP on a second, one account, loopback only."""

import argparse
import os
import threading
import time

from pyftpdlib.authorizers import DummyAuthorizer
from OpenSSL import SSL
from pyftpdlib.handlers import FTPHandler, SSLConnection, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.ioloop import IOLoop
from pyftpdlib.servers import FTPServer


class HandshakingDTPHandler(TLS_DTPHandler):
    # A client may start TLS on the data connection before it sends the transfer command; without
    # this the handshake waits for a read the handler never asks for.
    def readable(self):
        if self._ssl_accepting:
            return True
        return super().readable()

    # The transfer ends with the server's close notification; waiting for the client's answer
    # before closing held every reused connection's next command for a second.
    def _do_ssl_shutdown(self):
        try:
            self.socket.set_shutdown(SSL.RECEIVED_SHUTDOWN)
            self.socket.shutdown()
        except (SSL.Error, OSError):
            pass
        super(SSLConnection, self).close()


class SecureHandler(TLS_FTPHandler):
    dtp_handler = HandshakingDTPHandler
    tls_control_required = True
    tls_data_required = True


def watch(pid, lifetime):
    started = time.monotonic()
    while time.monotonic() - started < lifetime:
        try:
            os.kill(pid, 0)
        except OSError:
            break
        time.sleep(0.5)
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password-file", required=True)
    parser.add_argument("--watch", type=int, required=True)
    parser.add_argument("--lifetime", type=int, default=900)
    args = parser.parse_args()

    with open(args.password_file) as f:
        password = f.read().strip()
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, password, os.path.join(args.folder, "home"), perm="elr")

    SecureHandler.authorizer = authorizer
    SecureHandler.certfile = os.path.join(args.folder, "server-bundle.pem")
    SecureHandler.timeout = 60
    SecureHandler.auth_failed_timeout = 0.1
    PlainHandler = type("PlainHandler", (FTPHandler,), {"authorizer": authorizer, "timeout": 60, "auth_failed_timeout": 0.1})

    loop = IOLoop.instance()
    secure = FTPServer(("127.0.0.1", 0), SecureHandler, ioloop=loop)
    plain = FTPServer(("127.0.0.1", 0), PlainHandler, ioloop=loop)
    ports = os.path.join(args.folder, "ports")
    with open(ports + ".tmp", "w") as f:
        f.write("%d %d\n" % (secure.address[1], plain.address[1]))
    os.rename(ports + ".tmp", ports)

    threading.Thread(target=watch, args=(args.watch, args.lifetime), daemon=True).start()
    secure.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
