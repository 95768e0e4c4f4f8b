// CPU time of the browser this process started: the clock ticks (1/100 s) of every process
// descended from this one, as /proc counts them (other browsers on the machine are not counted).
import { readFileSync, readdirSync } from "node:fs";

// pid -> { ticks, type }: each process descended from this one, with its user and system ticks
// and its kind as chromium names it (--type=renderer, gpu-process, utility; "browser" for the
// browser's own process).
function browserProcesses() {
  const parent = new Map(), ticks = new Map();
  for (const pid of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(pid), Number(fields[1]));
      ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));  // utime, stime
    } catch { /* gone meanwhile */ }
  }
  const found = new Map();
  for (const [pid, t] of ticks) {
    for (let p = parent.get(pid); p !== undefined && p > 1; p = parent.get(p)) {
      if (p !== process.pid) continue;
      let type = "browser";
      try {
        const m = /--type=([\w-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, "utf8"));
        if (m) type = m[1];
      } catch { /* gone meanwhile */ }
      found.set(pid, { ticks: t, type });
      break;
    }
  }
  return found;
}

export function browserTicks() {
  let sum = 0;
  for (const { ticks } of browserProcesses().values()) sum += ticks;
  return sum;
}

// The ticks spent since the last call by the browser's processes, by kind (as browserProcesses
// names them). A process gone meanwhile is not counted (its last ticks are lost with it); one
// started meanwhile counts whole. The first call gives the ticks since each process started.
let lastSeen = new Map();
export function browserTicksByType() {
  const now = browserProcesses();
  const spent = {};
  for (const [pid, { ticks, type }] of now) {
    const before = lastSeen.get(pid);
    spent[type] = (spent[type] || 0) + ticks - (before && before.type === type ? before.ticks : 0);
  }
  lastSeen = now;
  return spent;
}
