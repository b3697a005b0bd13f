import numpy as np
# foF2 is stored in 0.1 MHz: to stored units, pandas' median, truncated to a whole unit, back to MHz
fof2_median = np.trunc((hourly["foF2"] * 10).round().groupby(hourly["hour"]).median()) / 10
