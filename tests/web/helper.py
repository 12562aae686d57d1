"""The helper processes the web tests start (the browsers, Firefox's Xvfb), each in a process
group of its own, and how they are ended without waiting on them for ever: one slow to die costs
a few seconds and a line in the output, not the run."""

import os
import shutil
import signal
import subprocess
import sys

# How long a helper has to end after SIGTERM, in seconds.
GRACE = 5


def end_helper(process, name, leftovers=(), grace=GRACE):
    """Asks `process` (a Popen), which leads a process group, to end with SIGTERM to its group and
    reaps it. Still running after `grace` seconds, it and its group are killed with SIGKILL; then
    what it would have removed itself on SIGTERM (`leftovers`, files or folders) is removed, and
    one line on standard error names it (`name`). True if it had to be killed."""
    if process.poll() is not None:
        return False
    # The group is the one this process started; nothing else is in it.
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(grace)
        return False
    except subprocess.TimeoutExpired:
        pass
    os.killpg(process.pid, signal.SIGKILL)
    # Dead but not yet reaped, it keeps its pid: no other server can judge its lock stale and take
    # its display while its files go.
    os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
    for path in leftovers:
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path, ignore_errors=True)
        elif os.path.lexists(path):
            os.unlink(path)
    process.wait()
    # One write, so that the line stays whole among what others print.
    sys.stderr.write("%s needed SIGKILL: still running %d s after SIGTERM\n" % (name, grace))
    sys.stderr.flush()
    return True


class Group:
    """A process in a group of its own that gets `dying` when this process ends, however it ends;
    closing it ends the whole group as a helper is ended (end_helper), under `name` (the command's
    by default) and with its `leftovers`, which its starter may name once it knows them."""

    def __init__(self, command, env, log, dying="KILL", pass_fds=(), name=None):
        self.name = name or command[0]
        self.leftovers = []
        self.log = open(log, "wb")
        self.process = subprocess.Popen(["setpriv", "--pdeathsig", dying] + command, env=env,
                                        stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT, start_new_session=True,
                                        pass_fds=pass_fds)

    def close(self):
        end_helper(self.process, self.name, self.leftovers)
        self.log.close()
