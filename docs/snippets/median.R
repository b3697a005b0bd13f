fof2_median <- tapply(round(hourly$foF2 * 10), hourly$hour, function(v) trunc(median(v, na.rm = TRUE))) / 10
