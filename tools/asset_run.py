"""Runs one command-line tool of the asset build (rsvg-convert, sox) and checks that it worked."""
import subprocess


def run(cmd, error, what="command"):
    """Runs cmd with its output captured; a failure raises error with the tool's stderr. Hands
    back the finished process (its stdout and stderr as text)."""
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if p.returncode != 0:
        raise error("%s failed (%d): %s\n%s" % (what, p.returncode, " ".join(cmd), p.stderr.strip()))
    return p
